// The system configuration and system data files: numbered copies the new installation lacks
// start as its stock file; sections with rules of their own are merged with their rules, the
// others as they are; old installation paths are moved below the program folder.
#include <string>
#include <vector>

#include "build_settings.h"
#include "fileconvert/folders/cB13FileConvertCore.h"
#include "fileconvert/folders/cFileUtilities.h"
#include "platform/fs/PathResolver.h"
#include "platform/text/Narrow.h"
#include "platform/vb/Strings.h"
#include "platform/vb/VbError.h"
#include "support/cGroupItem.h"
#include "support/cLogger2.h"
#include "support/cSubItems.h"
#include "support/mShlwPath.h"

namespace {

// Tails of installation paths: the part below the installation folder that a value keeps.
const std::string BackupTail = R"([\\/](b_db[\\/]backup.*))";
const std::string TempTail = R"([\\/](b_temp.*))";
// In the same way, "D:/old/b_system/output/a.txt" keeps "b_system/output/a.txt".
const std::string OutputTail = R"([\\/](b_system[\\/]output.*))";

// Shorthand for an item's value as text.
std::string Text(const std::shared_ptr<cSubItem>& item) { return item->Value().text(); }

}  // namespace

// Gathers the names to drop for kind from every group whose kinds contain it, then keeps the
// comma-separated items of list that are not among them. For kind 1, "坪単価,間取,地下階,物件名" loses 坪単価
// and 地下階 and gives "間取,物件名".
std::string cB13FileConvertCore::RemoveSortItemColumns(std::string_view list, std::int16_t kind) {
    struct Group {
        const char* names;
        std::vector<int> kinds;
    };
    // Kinds 4 and 5 appear only in the first group, so for them only its eight names go. A kind
    // outside 0 to 5 matches no group, and the list comes back unchanged.
    static const std::vector<Group> groups = {
        {"元付業者No,客付業者No,オーナーNo,特色コード,特選コード,物件情報更新,画像有無コード,画像公開方式", {0, 1, 2, 3, 4, 5}},
        {"消費税,和暦築年月,西暦築年月,地上階,駐車場,建物面積,建物構造", {2}},
        {"管理費,修繕積立費,号室,駐車場月額,方向,バルコニ面積,管理組合,管理形態,管理会社,管理人状況", {0, 2, 3}},
        {"坪単価,建築条件", {0, 1, 3}},
        {"現状・予想,利回り,年間収入,備考", {0, 1, 2}},
        {"間取番号,部屋数,間取,間取詳細,間取予備", {2, 3}},
        {"地下階", {1, 2}},
        {"階建,棟総戸数", {0, 2}},
        {"土地面積,私道面積,建ぺい率1,建ぺい率2,容積率1,容積率2,地目,都市計画,借地期間年,借地期間月,借地料,借地期限年,"
         "借地期限月,接道状況,接道種別1,接道種別2,接道種別3,接道種別4,位置指定1,位置指定2,位置指定3,位置指定4,接道方向1,"
         "接道方向2,接道方向3,接道方向4,幅員1,幅員2,幅員3,幅員4,接面1,接面2,接面3,接面4",
         {1}},
    };
    std::vector<std::string> removed;
    for (const Group& group : groups) {
        if (std::find(group.kinds.begin(), group.kinds.end(), kind) == group.kinds.end()) continue;
        for (auto& name : vb::Split(group.names, ",")) removed.push_back(name);
    }
    // Whole items only: 間取 goes, 間取詳細 stays unless it is named itself.
    std::vector<std::string> kept;
    // An empty item, as in "a,,b", is not a name in any group and stays, and so does a name with a
    // space around it.
    for (auto& item : vb::Split(list, ","))
        if (std::find(removed.begin(), removed.end(), item) == removed.end()) kept.push_back(item);
    return vb::Join(kept, ",");
}

bool cB13FileConvertCore::DoSysCfg() {
    return ConvertSettings({"DoSysCfg", "コンバート中 → SysCfg.ini", R"(/(b_system/)(b_syscfg\d{0,2}\.ini)$)", {},
                            "B_system/B_syscfg.ini", false, [this](SettingsFile& file) {
        cFileUtilities& u = Utilities();
        // These four keys always take the new program's values, whatever the old file held.
        MergeEdited(file, "SYSTEM", [&](cGroupItem& system) {
            u.SetKeyValue(system, "SystemName", ApplicationName());
            u.SetKeyValue(system, "ProgramName", std::string("売買営業支援システム"));
            u.SetKeyValue(system, "Manufacturer", std::string(build_settings::kMakerNotice));
            u.SetKeyValue(system, "URL", std::string(build_settings::kMakerUrl));
        });
        MergeEdited(file, "Option", [&](cGroupItem& option) {
            auto mailMax = u.GetOrAddKey(option, "MailMax");
            const double most = vb::Val(Text(mailMax));
            // vb::Val reads the number: "500" becomes "300", a value Val reads as 0 becomes "100",
            // and "250" stays.
            if (most > 300)
                mailMax->Value(std::string("300"));
            else if (most == 0)
                mailMax->Value(std::string("100"));
            // Startup is set to 0 in every converted file.
            u.SetKeyValue(option, "Startup", std::string("0"));
            // The backup folder is made under the program folder even when the old file has no
            // backup keys.
            const std::string backup = fsys::ResolveUnder(ProgramFolder(), "b_db/backup");
            MakeSureDirectoryPathExists(backup);
            // Both keys must be present. Only BackUpName is changed: an empty one to the new
            // backup folder, any other path through BackupTail.
            if (u.KeyExists(option, "ChkBackUp") && u.KeyExists(option, "BackUpName")) {
                auto name = u.GetOrAddKey(option, "BackUpName");
                name->Value(Text(name).empty() ? backup : ReplacementDefaultPath(Text(name), BackupTail));
            }
            for (std::int16_t kind = 0; kind <= 5; ++kind) {
                // These are keys MastSortItem0 to MastSortItem5, and an empty value is left as it
                // is.
                auto columns = u.GetOrAddKey(option, "MastSortItem" + std::to_string(kind));
                if (!Text(columns).empty()) columns->Value(RemoveSortItemColumns(Text(columns), kind));
            }
        });
        MergeEdited(file, "Upload", [&](cGroupItem& upload) {
            auto ftp = u.GetOrAddKey(upload, "UseFtpClient");
            // A UseFtpClient that is empty or missing becomes "0".
            if (Text(ftp).empty()) ftp->Value(std::string("0"));
            for (const char* key :
                 {"OuterFtpCmdHp", "OuterFtpCmdHpsort", "OuterFtpCmdFlash", "OuterFtpCmdPm", "OuterFtpCmdMailForm"}) {
                // Absent command keys are not added, and present but empty ones stay empty.
                if (!u.KeyExists(upload, key)) continue;
                auto command = u.GetOrAddKey(upload, key);
                if (!Text(command).empty()) command->Value(ReplacementDefaultPath(Text(command), TempTail));
            }
        });
        // These keys are deleted after MergeEdited has written Upload. The written section is
        // built from a model holding the old keys, so a delete before it would be undone.
        for (const char* key : {"intTikunenNoInput", "strTikunenNoInput"}) u.DeleteKey(file.destination, "Upload", key);
        MergeEdited(file, "Printer", [&](cGroupItem& printer) {
            static const std::pair<const char*, const char*> samples[] = {
                {"Company", "株式会社○△□不動産"},
                {"Address", "〒000-0000　○○県△△△市□□□000-00-00"},
                {"Tel", "00-0000-0000"},
                {"Fax", "00-0000-0000"},
                {"URL", build_settings::kPrinterSampleUrl},
                {"Email", build_settings::kPrinterSampleEmail},
                {"License", "○○○知事免許（△）□□□□□号"},
                {"Member1", "（社）○○○○協会会員"},
                {"Member2", "（社）△△△△協会会員"},
                {"Member3", "（社）□□□□協会会員"},
            };
            // The stock file's sample texts are not the shop's details.
            for (const auto& [key, sample] : samples) {
                auto item = u.GetOrAddKey(printer, key);
                const std::string value = Text(item);
                // A value equal to its sample, compared after text::narrow, is cleared, and any
                // other value is kept.
                if (!value.empty() && text::narrow(value) == text::narrow(sample)) item->Value(std::string());
            }
            // Member4 and Member5 are made to exist in the written section, empty when the old
            // file lacked them.
            u.GetOrAddKey(printer, "Member4");
            u.GetOrAddKey(printer, "Member5");
        });
        MergeSections(file, {"Area", "Internet", "MEMBER", "Schedule", "INDEX", "CMatch", "EMatch", "Evaluation", "Default",
                             "Edition"});
    }});
}

bool cB13FileConvertCore::DoSysDat() {
    return ConvertSettings({"DoSysDat", "コンバート中 → SysDat.ini", R"(/(b_system/)(b_sysdat\d{0,2}\.ini)$)", {},
                            "B_system/B_sysdat.ini", false, [this](SettingsFile& file) {
        cFileUtilities& u = Utilities();
        // These sections are taken over unchanged.
        MergeSections(file, {"Window", "System", "Task", "CheckCols-1", "CheckCols-0", "CheckCols-5", "CheckCols-32",
                             "Panel-1", "Panel-5", "Panel-7", "Panel-9", "Panel-28", "Panel-29", "Panel-30", "Panel-32",
                             "Panel-33", "Panel-62", "Thumbnail", "SrchSetting-0", "HpDefault", "Color", "HpSort",
                             "SendData", "Initial", "Plan", "CustListViewPrint", "CustomFixedProperty", "CustPrint",
                             "Environ", "EstPrintFontSize", "Map", "MatchingProperty"});
        MergeEdited(file, "OutPutCSV", [&](cGroupItem& output) {
            std::vector<std::string> keys;
            // The renamed key is converted only when RenameKey reports that the rename took place.
            if (u.RenameKey(output, "RegulationsFile_B_物件", "RegulationsFile_B_取扱物件"))
                keys.emplace_back("RegulationsFile_B_取扱物件");
            for (const char* key : {"RegulationsFile_顧客マスタ", "RegulationsFile_送信済みリスト",
                                    "RegulationsFile_元付業者マスタ", "RegulationsFile_客付業者マスタ"})
                if (u.KeyExists(output, key)) keys.emplace_back(key);
            // Each collected path is rerooted with OutputTail, and a result that is not blank is
            // converted at once by DoCsvOutput, inside this file's conversion.
            for (const std::string& key : keys) {
                auto item = u.GetOrAddKey(output, key);
                item->Value(ReplacementDefaultPath(Text(item), OutputTail));
                cLogger2::Instance().DebugOut("DoSysDat→StackCall");
                // The setting file it names is converted where it lies; its answer does not stop
                // this file.
                if (!vb::Trim(Text(item)).empty()) DoCsvOutput(Text(item));
            }
        });
        MergeSections(file, {"PcMail", "PhMail", "Unit", "SixDay", "CustListCheck", "FAX", "ImageExtension"});
        // A helper for sections whose folder keys are rerooted without a tail. Absent keys are not
        // added, and empty values stay empty.
        const auto rerooted = [&](std::string_view section, std::initializer_list<const char*> keys) {
            MergeEdited(file, section, [&](cGroupItem& group) {
                for (const char* key : keys) {
                    if (!u.KeyExists(group, key)) continue;
                    auto item = u.GetOrAddKey(group, key);
                    if (!Text(item).empty()) item->Value(TestReplacementDefaultPath(Text(item)));
                }
            });
        };
        rerooted("CsvOutPutFolder", {"CsvOutFld"});
        rerooted("ReinsFolder", {"ReFld"});
        rerooted("CsvGetFolder", {"CsvGetFld"});
        MergeSections(file, {"ResizeSet", "SecretSet", "PlacementProperty", "ImageProperty", "FindList", "YousiNini",
                             "SendDrawing", "SendList"});
        MergeEdited(file, "MessagePut", [&](cGroupItem& message) {
            // This is set only when the old file lacks the key. It runs before the new file's
            // missing keys are loaded, so a value there does not replace "1".
            if (!u.KeyExists(message, "DeletePassword")) u.SetKeyValue(message, "DeletePassword", std::string("1"));
        });
        MergeSections(file, {"RankName", "DefaultEasyComment"});
        rerooted("FileManageFolder", {"FileManager", "AgentFileManager", "CustFileManager"});
        // Edition comes last, after every other section of the file.
        MergeSections(file, {"PlacementPut", "SaranariSet", "Edition"});
    }});
}
