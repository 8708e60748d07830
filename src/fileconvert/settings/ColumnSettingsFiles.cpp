// The column settings files of the old b_system folder, converted by the suffix of their name.
#include "fileconvert/folders/cB13FileConvertCore.h"
#include "fileconvert/settings/cColumnSettingsConverter.h"

bool cB13FileConvertCore::DoSysCol() {
    return ConvertSettings(
        {"DoSysCol", "コンバート中 → SysCol.ini",
         R"(/(b_system/)(.*?)(b_syscol(?:b[0-5]|bm|c|cm|d|g|gb|ml|r|re|s|si|cl|tb[0-4]|t[0-4])\.ini)$)", {}, {}, false,
         [this](SettingsFile& file) {
             cColumnSettingsConverter columns(Utilities(), Profile(), Regex(),
                                              [this](const std::string& source, const std::string& grid,
                                                     std::int16_t action) { RegisterProcessed(source, grid, action); });
             columns.OldApplicationPath(OldApplicationPath());
             columns.ProgramFolder(ProgramFolder());
             const std::string relative = file.source.substr(OldApplicationPath().size() + 1);
             file.convertedElsewhere = columns.ConvertColumnFile(file.source, relative, file.destination, *file.model);
         }});
}
