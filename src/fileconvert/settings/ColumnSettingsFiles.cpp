// The column settings files of the old b_system folder, converted by the suffix of their name.
#include "fileconvert/folders/cB13FileConvertCore.h"
#include "fileconvert/settings/cColumnSettingsConverter.h"

bool cB13FileConvertCore::DoSysCol() {
    cColumnSettingsConverter columns(Utilities(), Profile(), Regex(),
                                     [this](const std::string& source, const std::string& grid, std::int16_t action) {
                                         RegisterProcessed(source, grid, action);
                                     });
    columns.OldApplicationPath(OldApplicationPath());
    columns.ProgramFolder(ProgramFolder());
    columns.LinksLeftAlone([this](const std::string& source, const std::string& grid) { return LinkLeftAlone(source, grid); });
    SettingsConverter converter{
        "DoSysCol", "コンバート中 → SysCol.ini",
        R"(/(b_system/)(.*?)(b_syscol(?:b[0-5]|bm|c|cm|d|g|gb|ml|r|re|s|si|cl|tb[0-4]|t[0-4])\.ini)$)", {}, {}, false,
        [&](SettingsFile& file) {
            const std::string relative = file.source.substr(OldApplicationPath().size() + 1);
            columns.ConvertColumnFile(file.source, relative, file.destination, *file.model);
        }};
    // A property grid file becomes grid layout files: its same-named file is neither started nor marked.
    converter.beforeFile = [&](SettingsFile& file) {
        file.convertedElsewhere = columns.IsPropertyGrid(file.source);
        return true;
    };
    return ConvertSettings(converter);
}
