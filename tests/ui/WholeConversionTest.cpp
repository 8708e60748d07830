// Whole conversions of a generated installation through the wizard's window, every part ticked,
// walked as a user walks it; then what arrived is held against the old installation.
#include "WholeConversion.h"

#include <algorithm>
#include <sstream>

#include "common/CrashedWriter.h"
#include "framework/IDbConvertCore.h"
#include "fileconvert/folders/cB13FileConvertCore.h"
#include "framework/cDbUtilities.h"
#include "platform/fs/FileSystem.h"

namespace {

namespace fs = std::filesystem;
using installgen::InstallationGenerator;
using namespace testutil;

TEST_F(WholeConversion, EveryPartArrivesAndTheOldInstallationStaysAsItWas) {
    const auto before = testutil::FolderState(rig.Old());
    ASSERT_EQ(Convert(true, VN_SCREENS_DIR "/walkthrough"), cConvertWizard::Completed) << result;
    EXPECT_EQ(testutil::FolderState(rig.Old()), before);
    for (int page = 1; page <= 6; ++page)
        EXPECT_TRUE(std::any_of(walked.begin(), walked.end(), [&](const std::string& l) {
            return l.starts_with("[" + std::to_string(page) + "]");
        })) << page;

    // Every table of the list that the old installation holds arrives with all its rows, in the
    // main or the mail database as the old one kept it.
    auto oldMain = Open(OldFile(InstallationGenerator::kOldMainDb));
    auto oldMail = Open(OldFile(InstallationGenerator::kOldMailDb));
    auto newMain = Open(NewFile(InstallationGenerator::kNewMainDb));
    auto newMail = Open(NewFile(InstallationGenerator::kNewMailDb));
    // Converted by rules of their own, held row by row by the converters' tests: the ranks join
    // those the new installation ships, wishes without a kind are dropped, properties and their
    // child rows go to the tables of their classification.
    const std::set<std::string> reshaped = {"ランクマスタ", "B_顧客希望管理", "B_物件", "B_物件接道", "諸費用マスタ"};
    int compared = 0;
    const auto compare = [&](const std::string& key, bool mail) {
        jet::Database& source = mail ? *oldMail : *oldMain;
        jet::Database& target = mail ? *newMail : *newMain;
        if (reshaped.count(key) || !cDbUtilities::TableExists(source, key)) return;
        ASSERT_TRUE(cDbUtilities::TableExists(target, key)) << key;
        EXPECT_EQ(Count(target, key), Count(source, key)) << key;
        ++compared;
    };
#define VN_COMPARE(key, member, scope) compare(key, TableScope::scope == TableScope::Mail);
#define VN_COMPARE_NOTHING(key)
    VN_TABLE_LIST(VN_COMPARE, VN_COMPARE_NOTHING, VN_COMPARE_NOTHING)
#undef VN_COMPARE
#undef VN_COMPARE_NOTHING
    EXPECT_GT(compared, 60);
    // A sample row by row.
    for (const char* query : {"SELECT * FROM 駅名マスタ ORDER BY 1, 2", "SELECT * FROM エリアマスタ ORDER BY 1"})
        EXPECT_EQ(Rows(*newMain, query), Rows(*oldMain, query)) << query;
    for (auto* db : {&oldMain, &oldMail, &newMain, &newMail}) (*db)->Close();

    // The data folders: every picture and agent file, with its content and its time stamp (to the
    // second); the folder views the old system left are not taken.
    for (const char* folder : {"b_jpeg", "b_agent"}) {
        const auto files = FilesBelow(rig.Old() + "/" + folder);
        EXPECT_FALSE(files.empty()) << folder;
        for (const auto& file : files) {
            if (file.ends_with("Thumbs.db")) continue;
            const std::string from = rig.Old() + "/" + folder + "/" + file, to = rig.Program() + "/" + folder + "/" + file;
            ASSERT_TRUE(fs::exists(to)) << to;
            EXPECT_EQ(testutil::TempFolder::read(to), testutil::TempFolder::read(from)) << to;
            EXPECT_EQ(fsys::LastWriteTime(to), fsys::LastWriteTime(from)) << to;
        }
    }

    // Settings files whose values carry over: each old key the new installation knows keeps its
    // value, but for the picture kinds, which are numbered anew; the keys the new installation
    // adds stay.
    struct SettingsFile {
        const char *from, *to, *renumbered;
    };
    for (const auto& [from, to, renumbered] :
         {SettingsFile{"b_system/b_sysinf.ini", "B_system/B_sysinf.ini", "[IMAGE]"},
          SettingsFile{"b_system/b_sysenv.ini", "B_system/B_sysenv.ini", "-"}}) {
        const auto converted = SettingsKeys(NewFile(to));
        const auto shipped = SettingsKeys(testutil::GeneratedInstallation() / ("new/" + std::string(to)));
        int carried = 0;
        for (const auto& [key, value] : SettingsKeys(OldFile(from)))
            if (shipped.count(key) && !key.starts_with(renumbered)) {
                EXPECT_EQ(converted.at(key), value) << to << " " << key;
                ++carried;
            }
        EXPECT_GT(carried, 0) << to;
        for (const auto& [key, value] : shipped) EXPECT_TRUE(converted.count(key)) << to << " " << key;
    }

    // The report, and the processed-file list: everything written lies in the new installation.
    EXPECT_NE(result.find("画像枠に割り当てられない画像の種類があります"), std::string::npos) << result;
    EXPECT_NE(result.find("個のファイルを処理しました。"), std::string::npos) << result;
    const int listed = ListedFiles();
    EXPECT_GT(listed, 100);
    // Each file written lies in a folder the free-space check needs room for, but for the search
    // form states, a few bytes each, which a step takes by name wherever they lie.
    std::istringstream lines(processed);
    for (std::string line; std::getline(lines, line);) {
        const auto size = line.find(" ( ");
        if (size == std::string::npos || !line.starts_with(rig.Program() + "/")) continue;
        const std::string relative = line.substr(rig.Program().size() + 1, size - rig.Program().size() - 1);
        const auto slash = relative.rfind('/');
        if (relative.ends_with("/SearchFormState.xml")) continue;
        EXPECT_TRUE(cB13FileConvertCore::IsDataFolder(slash == std::string::npos ? "" : relative.substr(0, slash)))
            << relative;
    }
    EXPECT_NE(processed.find(std::to_string(listed) + " 個のファイルを処理しました。"), std::string::npos) << processed;
    // The report accounts for every file the folder page counted.
    const auto kinds = Breakdown();
    EXPECT_GT(kinds[1], 100);
    EXPECT_EQ(kinds[2], 2);
    EXPECT_EQ(kinds[3], 0);
    EXPECT_GT(kinds[4], 0);

    // The backup holds both databases as they were before the run; the compacted ones open.
    EXPECT_EQ(ExpectRestorable(), 2);
    EXPECT_FALSE(fs::exists(rig.Program() + "/B_db/convert_work"));
}

// Files of one name in several folders, the settings step's own among them, in folders the data
// steps know and in others, and names that differ only in case: each one is counted on the folder
// page and in the report, and each search form state arrives at its own path and is listed as
// processed.
TEST_F(WholeConversion, FilesOfOneNameInSeveralFoldersAreEachCopiedAndCounted) {
    const std::vector<std::string> forms = {"user/SearchFormState.xml", "b_system/SearchFormState.xml",
                                            "user/searchformstate.XML", "Docs/Sub/SearchFormState.xml",
                                            "b_html/SearchFormState.xml"};
    for (std::size_t i = 2; i < forms.size(); ++i)
        rig.folder.write("old/" + forms[i], "<SearchFormState>" + std::to_string(i) + "</SearchFormState>\r\n");
    // The same names in folders no step takes from.
    for (const char* file : {"Docs/notes.txt", "user/notes.txt", "user/NOTES.txt"}) rig.folder.write(std::string("old/") + file, file);
    ASSERT_EQ(Convert(true), cConvertWizard::Completed) << result;
    for (const std::string& form : forms) {
        // The new installation's settings folder is spelt B_system; the names below it as they were.
        const std::string to = rig.Program() + "/" + (form.starts_with("b_system/") ? "B" + form.substr(1) : form);
        ASSERT_TRUE(fs::exists(to)) << form;
        EXPECT_EQ(testutil::TempFolder::read(to), testutil::TempFolder::read(rig.Old() + "/" + form)) << form;
        EXPECT_NE(processed.find(to + " ( "), std::string::npos) << form << "\n" << processed;
    }
    EXPECT_NE(processed.find(std::to_string(ListedFiles()) + " 個のファイルを処理しました。"), std::string::npos) << processed;
    const auto kinds = Breakdown();
    EXPECT_GE(kinds[4], 3) << result;
}

// The old main database as a writer that stopped left it: the journal of a transaction it did not
// finish, or its write-ahead log with the log's index beside it. The folder page, the sign-in and
// the run read it as committed, and nothing of the old installation changes, not even beside it.
class StoppedWriter : public WholeConversion, public ::testing::WithParamInterface<bool> {};

TEST_P(StoppedWriter, TheOldDatabaseIsReadAsCommittedAndLeftAsItWas) {
    const bool log = GetParam();
    const std::string database = OldFile(InstallationGenerator::kOldMainDb);
    if (log)
        LeaveWriteAheadLog(database, {"INSERT INTO エリアマスタ (エリア番号, エリア名, 表示順) VALUES (31, '札幌市', 4)"});
    else
        LeaveHotJournal(database);
    const auto before = FolderState(rig.Old());
    ASSERT_EQ(Walk(true), cConvertWizard::Completed) << ::testing::PrintToString(Texts(rig.ui)) << result;
    EXPECT_EQ(FolderState(rig.Old()), before);
    auto newMain = Open(NewFile(InstallationGenerator::kNewMainDb));
    EXPECT_EQ(Rows(*newMain, "SELECT エリア名 FROM エリアマスタ WHERE エリア番号 = 31"),
              log ? std::vector<std::string>{"札幌市"} : std::vector<std::string>{});
    newMain->Close();
}

INSTANTIATE_TEST_SUITE_P(JournalOrLog, StoppedWriter, ::testing::Bool(),
                         [](const ::testing::TestParamInfo<bool>& info) { return info.param ? "WriteAheadLog" : "Journal"; });

// The picture folder replaced by a plain file of its name: nothing can be copied from it. The report
// names it as not copied, with the reason, and counts it apart from the files that arrived.
TEST_F(WholeConversion, APictureFolderThatIsAFileIsNamedAsNotCopied) {
    fs::remove_all(rig.Old() + "/b_jpeg");
    rig.folder.write("old/b_jpeg", "a picture folder saved as a file");
    ASSERT_EQ(Convert(true), cConvertWizard::Completed) << result;
    EXPECT_FALSE(fs::exists(rig.Program() + "/b_jpeg/b_jpeg"));
    EXPECT_NE(result.find("データフォルダの名前のファイル（フォルダでないためコピーできないもの） 1 個はコンバートせずにスキップしました。\n"
                          "　" + rig.Old() + "/b_jpeg"),
              std::string::npos)
        << result;
    EXPECT_EQ(Breakdown()[5], 1) << result;
}

// A second run over the converted installation, with and without forced overwrite, adds no row
// and no file, and leaves every settings file byte for byte as the first run wrote it.
class SecondRun : public WholeConversion, public ::testing::WithParamInterface<bool> {};

TEST_P(SecondRun, EqualsTheFirst) {
    // The folder as typed with a trailing separator: every file step still finds its files.
    typedOldFolder = rig.Old() + "/";
    ASSERT_EQ(Convert(true), cConvertWizard::Completed) << result;
    EXPECT_GT(ListedFiles(), 100);
    const auto main = TableContents(NewFile(InstallationGenerator::kNewMainDb));
    const auto mail = TableContents(NewFile(InstallationGenerator::kNewMailDb));
    const auto files = FilesBelow(rig.Program() + "/b_jpeg");
    const auto settings = SettingsFilesBelow(rig.Program());
    walked.clear();
    ASSERT_EQ(Convert(GetParam()), cConvertWizard::Completed) << result;
    // Without overwriting, the files of the first run are told as left as they were.
    const auto kinds = Breakdown();
    EXPECT_EQ(kinds[2], 2);
    // A settings file the first run wrote, converted where it lies by a step that follows an old
    // setting, has taken no old file's destination: the old file is converted as in any run.
    EXPECT_EQ(result.find("コピーしなかった"), std::string::npos) << result;
    if (GetParam()) EXPECT_EQ(kinds[3], 0) << result;
    else EXPECT_GT(kinds[3], kinds[1]) << result;
    for (const auto& [path, before] : {std::pair{InstallationGenerator::kNewMainDb, &main}, {InstallationGenerator::kNewMailDb, &mail}}) {
        const auto after = TableContents(NewFile(path));
        EXPECT_EQ(after.size(), before->size()) << path;
        for (const auto& [table, rows] : *before) {
            const auto found = after.find(table);
            ASSERT_NE(found, after.end()) << table;
            EXPECT_EQ(found->second.size(), rows.size()) << table;
            const auto differs = std::mismatch(rows.begin(), rows.end(), found->second.begin(), found->second.end());
            if (differs.first != rows.end())
                ADD_FAILURE() << table << ": " << *differs.first << " | "
                              << (differs.second != found->second.end() ? *differs.second : std::string("-"));
        }
    }
    EXPECT_EQ(FilesBelow(rig.Program() + "/b_jpeg"), files);
    const auto again = SettingsFilesBelow(rig.Program());
    for (const auto& [file, bytes] : settings) {
        const auto found = again.find(file);
        if (found == again.end()) {
            ADD_FAILURE() << "gone: " << file;
            continue;
        }
        const std::string difference = FirstDifference(bytes, found->second);
        EXPECT_TRUE(difference.empty()) << file << " " << difference;
    }
    for (const auto& [file, bytes] : again) EXPECT_TRUE(settings.count(file)) << "new: " << file;
}

INSTANTIATE_TEST_SUITE_P(Overwrite, SecondRun, ::testing::Bool());

}  // namespace
