#include "framework/cBOv13ConverterEx.h"

#include "support/ProgramFolder.h"

namespace {
EditionValues Values() {
    return {
        .logName = "cBOv12ConverterEx",
        .initialEdition = 1,
        .resource = "ORVANE",
        .symbol = "B",
        .oldDatabaseFile = "B_orvaneJ.mdb",
        .oldMailDatabaseFile = "B_orvaneJ_Mail.mdb",
        .newDatabaseFile = "B_orvaneK.mdb",
        .newMailDatabaseFile = "B_orvaneK_Mail.mdb",
        .oldGeneration = BuildSettings::DbGeneration::Orvane11,
        .newGeneration = BuildSettings::DbGeneration::Orvane12,
        .expectedSeries = false,
        .versionMark = "BOv12",
        .servesEditionOne = true,
        .byType = {{
            {"＠orvane(売買版)", "＠orvane（売買版）Ver.12 データコンバータ", "＠orvane（売買版）Ver.11",
             "＠orvane（売買版）Ver.11用のデータを", "＠orvane（売買版）Ver.12用のデータにコンバートします｡", false},
            {"＠orvane(売買版SVR)", "＠orvane（売買版SVR）Ver.12 データコンバータ", "＠orvane（売買版SVR）Ver.11",
             "＠orvane（売買版SVR）Ver.11用のデータを", "＠orvane（売買版SVR）Ver.12用のデータにコンバートします｡", true},
        }},
    };
}
}  // namespace

cBOv13ConverterEx::cBOv13ConverterEx(std::shared_ptr<IConverterServices> services)
    : cBOv13ConverterEx(ProgramFolder(), std::move(services)) {}

cBOv13ConverterEx::cBOv13ConverterEx(std::string programFolder, std::shared_ptr<IConverterServices> services)
    : cEditionConverter(Values(), std::move(programFolder), std::move(services)) {}
