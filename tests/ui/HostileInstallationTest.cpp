// Whole conversions through the wizard's window of old installations broken in one way each: the
// wizard ends with a message that tells the user what failed, the new installation's databases can
// be put back as they were, and the old installation stays as it was. What the run can carry over
// as the old system read it (odd names, links, a file without keys, bytes that are no text) lets it
// complete with the rest; what it cannot read stops it, naming the database, table, field or file.
#include "WholeConversion.h"

#include <algorithm>
#include <functional>
#include <ostream>

#include "BrokenInstallation.h"
#include "common/CrashedWriter.h"
#include "common/WithoutFileRights.h"

namespace {

namespace fs = std::filesystem;
using installgen::BrokenInstallation;
using installgen::InstallationGenerator;
using Fault = BrokenInstallation::Fault;
using namespace testutil;

constexpr std::int32_t StoppedAtTheFolder = -1;  // the walk stopped on the source folder page

// The two installations after a completed run, and the processed-file list it wrote.
struct Converted {
    std::string old, program, processed;
    std::string OldText(const std::string& relative) const { return TempFolder::read(old + "/" + relative); }
    std::string NewText(const std::string& relative) const { return TempFolder::read(program + "/" + relative); }
};

struct Hostile {
    Fault fault;
    std::int32_t result;  // the wizard's result, or StoppedAtTheFolder
    std::vector<std::string> told;  // what the boxes or the result report say, in part
    int backups;  // new databases that the backup holds
    std::function<void(const Converted&)> arrived = {};  // what the completed run carried over
};

void PrintTo(const Hostile& h, std::ostream* out) { *out << BrokenInstallation::Name(h.fault); }

class HostileInstallation : public WholeConversion, public ::testing::WithParamInterface<Hostile> {};

TEST_P(HostileInstallation, EndsWithAClearMessageAndLeavesTheOldInstallationAsItWas) {
    const Hostile& hostile = GetParam();
    BrokenInstallation::Break(rig.Old(), hostile.fault);
    const auto before = FolderState(rig.Old());
    std::int32_t type = 0;
    {
        // As the shop's user, whom permission bits bind, unlike the superuser the tests may run as.
        WithoutFileRights asAnyUser;
        type = Walk(true);
    }
    std::string told;
    for (const auto& text : Texts(rig.ui)) told += text + "\n";
    told += result;
    EXPECT_EQ(type, hostile.result) << told;
    for (const auto& part : hostile.told) EXPECT_NE(told.find(part), std::string::npos) << part << "\n---\n" << told;
    if (hostile.result == cConvertWizard::Completed) {
        EXPECT_EQ(told.find("エラー"), std::string::npos) << told;
        // The rest arrived: a table, a picture, and the report's count of the files.
        auto oldMain = Open(OldFile(InstallationGenerator::kOldMainDb));
        auto newMain = Open(NewFile(InstallationGenerator::kNewMainDb));
        EXPECT_EQ(Rows(*newMain, "SELECT * FROM 駅名マスタ ORDER BY 1, 2"), Rows(*oldMain, "SELECT * FROM 駅名マスタ ORDER BY 1, 2"));
        oldMain->Close();
        newMain->Close();
        EXPECT_NE(result.find("個のファイルを処理しました。"), std::string::npos) << result;
        const Converted converted{rig.Old(), rig.Program(), processed};
        EXPECT_EQ(converted.NewText("b_jpeg/photos/Street_View.JPG"), converted.OldText("b_jpeg/photos/Street_View.JPG"));
        if (hostile.arrived) hostile.arrived(converted);
    }
    EXPECT_EQ(ExpectRestorable(), hostile.backups);
    EXPECT_EQ(FolderState(rig.Old()), before);
}

// A stop at sign-in or before the backup leaves the new databases untouched; a failed run leaves
// both in the backup.
const std::string NotAnOldDatabase = "コンバート元のデータベース B6VnDB.mdb は";
const std::string RunFailed = "データコンバートでエラーが発生したため中止しました。";
const std::string BackupLine = "コンバート前のデータベースは次のフォルダにバックアップしてあります：";

const Hostile cases[] = {
    {Fault::TruncatedDatabase, StoppedAtTheFolder,
     {NotAnOldDatabase, "B6VnDB.mdb' を開けません。ファイルが壊れている可能性があります。"}, 0},
    {Fault::GarbageDatabase, cConvertWizard::Failed, {"データベースが開けません。", "B6VnMailDB.mdb' を認識できません。"}, 0},
    {Fault::WrongPassword, StoppedAtTheFolder, {NotAnOldDatabase, "\r\nパスワードが正しくありません。\r\n"}, 0},
    {Fault::MissingTable, cConvertWizard::Failed, {RunFailed, "入力テーブルまたはクエリ '駅名マスタ' が見つかりませんでした。", BackupLine}, 2},
    {Fault::MissingField, cConvertWizard::Failed, {RunFailed, "この コレクション には項目 '棟番号' がありません。", BackupLine}, 2},
    {Fault::BadSettingsFile, cConvertWizard::Completed, {}, 2,
     [](const Converted& t) {
         // The broken lines cost no line after them, and the long one arrives whole.
         const auto from = SettingsKeys(t.old + "/" + BrokenInstallation::kBadSettingsFile);
         const auto to = SettingsKeys(t.program + "/B_system/B_sysenv.ini");
         EXPECT_GE(to.at("[Mailer]Memo").size(), 100u * 1024);
         EXPECT_EQ(to.at("[Mailer]Memo"), from.at("[Mailer]Memo"));
         EXPECT_EQ(to.at("[Mailer]Client"), "1");
         EXPECT_EQ(to.at("[MAP]Provider"), "1");
         // A lead byte without its trail at the end of a value keeps its byte.
         EXPECT_EQ(to.at("[Mailer]Signature"), "\x82");
     }},
    {Fault::EmptyFile, cConvertWizard::Completed, {}, 2,
     [](const Converted& t) {
         // A file without keys: the picture slots are empty, as the old system read them; the
         // other sections keep what the new installation ships.
         const auto shipped = SettingsKeys(GeneratedInstallation() / "new/B_system/B_sysinf.ini");
         const auto to = SettingsKeys(t.program + "/B_system/B_sysinf.ini");
         int kept = 0;
         for (const auto& [key, value] : shipped) {
             if (key.starts_with("[IMAGE]AgentSelect")) {
                 EXPECT_EQ(to.at(key), "") << key;
             } else {
                 EXPECT_EQ(to.at(key), value) << key;
                 ++kept;
             }
         }
         EXPECT_GT(kept, 5);
     }},
    {Fault::UnreadableFile, cConvertWizard::Failed,
     {RunFailed, "b_jpeg/photos/a.jpg を読み込めないため、コピーできませんでした。", BackupLine}, 2},
    {Fault::LinkLoop, cConvertWizard::Completed,
     {"シンボリックリンクが 4 個ありました。\r\nリンク先のファイルやフォルダはコンバートされません。"}, 2,
     [](const Converted& t) {
         for (const auto& entry : fs::recursive_directory_iterator(t.program))
             EXPECT_FALSE(entry.is_symlink()) << entry.path();
     }},
    {Fault::OddNames, cConvertWizard::Completed, {}, 2,
     [](const Converted& t) {
         for (const std::string& file : BrokenInstallation::OddFiles()) {
             if (!file.starts_with("b_system/")) {
                 EXPECT_EQ(t.NewText(file), t.OldText(file)) << file;
             }
         }
         EXPECT_TRUE(fs::exists(t.program + "/B_system/%APPDATA%/b_sysenv.ini"));
         // Nothing was written outside the program folder.
         std::istringstream lines(t.processed);
         for (std::string line; std::getline(lines, line);) {
             if (line.find(" ﾊﾞｲﾄ ) ") != std::string::npos) {
                 EXPECT_TRUE(line.starts_with(t.program + "/")) << line;
             }
         }
     }},
    // Read as a missing file rather than waited on for ever, and named in the report.
    {Fault::PipeForFile, cConvertWizard::Completed,
     {"ファイルでないもの（名前付きパイプやデバイス） 1 個はコンバートせずにスキップしました。",
      std::string("/") + BrokenInstallation::kPipeFile}, 2},
    // What the run leaves out is counted by kind and named in the report, after the file count.
    {Fault::LeftOut, cConvertWizard::Completed,
     {"個のファイルを処理しました。", "シンボリックリンク 1 個はコンバートせずにスキップしました。",
      std::string("/") + BrokenInstallation::kLeftOutLink,
      "ファイルでないもの（名前付きパイプやデバイス） 1 個はコンバートせずにスキップしました。",
      std::string("/") + BrokenInstallation::kPipeFile, "階層が深すぎるフォルダ 1 個はコンバートせずにスキップしました。",
      "/d63/d64", "読み込めない設定ファイル 1 個はコンバートせずにスキップしました。",
      std::string("/") + BrokenInstallation::kEmptyFile},
     2,
     [](const Converted& t) {
         EXPECT_FALSE(fs::exists(t.program + "/b_html/d1/d2"));
         EXPECT_EQ(t.processed.find("/d64"), std::string::npos);
     }},
    // Saved by a Unicode editor: read past its mark and, as the old programs read it, as CP932;
    // its old values arrive with their bytes, which the new version reads as the old one did.
    {Fault::MarkedSettingsFile, cConvertWizard::Completed, {}, 2,
     [](const Converted& t) {
         const auto from = SettingsKeys(t.old + "/" + BrokenInstallation::kMarkedSettingsFile);
         const auto to = SettingsKeys(t.program + "/B_system/B_sysinf.ini");
         EXPECT_TRUE(t.OldText(BrokenInstallation::kMarkedSettingsFile).starts_with("\xEF\xBB\xBF[COLOR]"));
         EXPECT_EQ(to.at("[COLOR]Back"), "15790320");
         EXPECT_EQ(to.at("[FONT]Name"), from.at("[FONT]Name"));
         EXPECT_EQ(to.at("[FONT]Name"), "ＭＳ 明朝");  // the UTF-8 bytes, kept
     }},
    // A folder under a settings file's name is left out and named, and the new file stays as shipped.
    {Fault::FolderForFile, cConvertWizard::Completed,
     {"読み込めない設定ファイル 1 個はコンバートせずにスキップしました。",
      std::string("/") + BrokenInstallation::kFolderForFile},
     2,
     [](const Converted& t) {
         EXPECT_EQ(t.NewText("B_system/B_sysegg.ini"),
                   TempFolder::read(GeneratedInstallation() / "new/B_system/B_sysegg.ini"));
     }},
    // Every tree of the file reads as sound; the check on opening finds the page listed twice.
    {Fault::FreedPageInUse, cConvertWizard::Failed,
     {"データベースが開けません。", "B6VnDB.mdb' を開けません。ファイルが壊れている可能性があります。"}, 0},
};

INSTANTIATE_TEST_SUITE_P(Faults, HostileInstallation, ::testing::ValuesIn(cases),
                         [](const ::testing::TestParamInfo<Hostile>& info) {
                             std::string name(BrokenInstallation::Name(info.param.fault));
                             std::replace(name.begin(), name.end(), '-', '_');
                             return name;
                         });

// The new main database with a free list that names a page a table still uses: the first page the
// run took for new rows or a new table would overwrite that table. The run stops when it opens the
// databases, naming the file, before the backup and before any write.
TEST_F(WholeConversion, ANewMainDatabaseWhoseFreeListNamesAUsedPageStopsTheRunBeforeAnyWrite) {
    const std::string database = NewFile(InstallationGenerator::kNewMainDb);
    BrokenInstallation::FreePageInUse(database, "B_種別マスタ");
    const auto before = FolderState(rig.Program() + "/B_db");
    EXPECT_EQ(Walk(true), cConvertWizard::Failed);
    std::string told;
    for (const auto& text : Texts(rig.ui)) told += text + "\n";
    told += result;
    for (const std::string& part : {std::string("データベースが開けません。"),
                                   "データベース '" + database + "' を開けません。ファイルが壊れている可能性があります。"})
        EXPECT_NE(told.find(part), std::string::npos) << part << "\n---\n" << told;
    EXPECT_EQ(FolderState(rig.Program() + "/B_db"), before);
}

}  // namespace
