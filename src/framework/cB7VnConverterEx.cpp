#include "framework/cB7VnConverterEx.h"

#include "support/ProgramFolder.h"

namespace {
EditionValues Values() {
    return {
        .logName = "cB7VnConverterEx",
        .initialEdition = 2,
        .resource = "TAVIKVORNEL",
        .symbol = "B",
        .oldDatabaseFile = "B6VnDB.mdb",
        .oldMailDatabaseFile = "B6VnMailDB.mdb",
        .newDatabaseFile = "B7VnDB.mdb",
        .newMailDatabaseFile = "B7VnMailDB.mdb",
        .oldGeneration = BuildSettings::DbGeneration::Vornel6,
        .newGeneration = BuildSettings::DbGeneration::Vornel7,
        .expectedSeries = true,
        .versionMark = "B7Vn",
        .servesEditionOne = false,
        .byType = {{
            {"＠tavik-vornel(売買版)", "＠tavik-vornel（売買版）Ver.7 データコンバータ", "＠tavik-vornel（売買版）Ver.6",
             "＠tavik-vornel（売買版）Ver.6用のデータを", "＠tavik-vornel（売買版）Ver.7用のデータにコンバートします｡", true},
            {"＠tavik-vornel(Tessaran売買版)", "＠tavik-vornel（Tessaran売買版）Ver.7 データコンバータ",
             "＠tavik-vornel（Tessaran売買版）Ver.6", "＠tavik-vornel（Tessaran売買版）Ver.6用のデータを",
             "＠tavik-vornel（Tessaran売買版）Ver.7用のデータにコンバートします｡", true},
        }},
    };
}
}  // namespace

cB7VnConverterEx::cB7VnConverterEx(std::shared_ptr<IConverterServices> services)
    : cB7VnConverterEx(ProgramFolder(), std::move(services)) {}

cB7VnConverterEx::cB7VnConverterEx(std::string programFolder, std::shared_ptr<IConverterServices> services)
    : cEditionConverter(Values(), std::move(programFolder), std::move(services)) {}
