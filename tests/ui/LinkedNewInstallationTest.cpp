// Whole conversions through the wizard's window into a new installation parts of which an
// administrator has placed elsewhere with symbolic links, each run twice, the second over the first.
// Whichever link leads into the old installation, a file's own or a folder's on the way, nothing
// is written there: a data or settings file behind such a link is left and named in the report, and
// what the run cannot do without (the backup, a database) stops it before anything is written, with
// a message that names the link. A link to a place outside both installations is written through
// and stays a link.
#include "WholeConversion.h"

#include <fstream>
#include <functional>
#include <ostream>

#include "common/CrashedWriter.h"
#include "platform/text/Cp932.h"

namespace {

namespace fs = std::filesystem;
using installgen::InstallationGenerator;
using namespace testutil;

// A folder of the new installation made a link to `target`, what it held gone.
void LinkFolder(const std::string& folder, const std::string& target) {
    fs::remove_all(folder);
    fs::create_directories(fs::path(folder).parent_path());
    fs::create_directory_symlink(target, folder);
}

struct Placing {
    const char* name;
    // Makes the links, given the old installation, the program folder and a folder outside both.
    std::function<void(const std::string& old, const std::string& program, const std::string& elsewhere)> place;
    std::int32_t result;
    std::vector<std::string> told;  // what the boxes or the result report say, in part (program folder as "{new}")
    // What else holds after each run.
    std::function<void(const std::string& program, const std::string& elsewhere)> after = {};
    // Placed again before the second run, what the first run's end took away.
    std::function<void(const std::string& old, const std::string& program)> again = {};
};

void PrintTo(const Placing& p, std::ostream* out) { *out << p.name; }

const std::string IntoOld = "コンバート元のファイルを指す、コンバート先のリンク（コンバート元には書き込みません） ";
const std::string SameDestination = "コピー先が別のファイルと重なるファイル";
const std::string RunFailed = "データコンバートでエラーが発生したため中止しました。";

class LinkedNewInstallation : public WholeConversion, public ::testing::WithParamInterface<Placing> {
protected:
    std::string Told() {
        std::string told;
        for (const auto& text : Texts(rig.ui)) told += text + "\n";
        return told + result;
    }
};

TEST_P(LinkedNewInstallation, NothingIsWrittenInTheOldInstallation) {
    const Placing& placing = GetParam();
    const std::string elsewhere = rig.folder / "elsewhere";
    fs::create_directories(elsewhere);
    placing.place(rig.Old(), rig.Program(), elsewhere);
    const auto before = FolderState(rig.Old());
    for (int run = 1; run <= 2; ++run) {
        SCOPED_TRACE("run " + std::to_string(run));
        if (run > 1 && placing.again) placing.again(rig.Old(), rig.Program());
        const std::int32_t type = Walk(run == 1);
        const std::string told = Told();
        EXPECT_EQ(type, placing.result) << told;
        for (std::string part : placing.told) {
            if (const auto at = part.find("{new}"); at != std::string::npos) part.replace(at, 5, rig.Program());
            EXPECT_NE(told.find(part), std::string::npos) << part << "\n---\n" << told;
        }
        EXPECT_EQ(FolderState(rig.Old()), before);
        if (placing.after) placing.after(rig.Program(), elsewhere);
    }
}

// The old database left by a crash in write-ahead-log mode is read from a private copy, in a work
// folder an administrator linked to a folder of the old installation: neither its databases nor
// any other folder of it is cleared or written.
Placing PrivateCopyInto(const char* name, const std::string& oldFolder) {
    const auto link = [oldFolder](const std::string& old, const std::string& program) {
        LinkFolder(program + "/B_db/convert_work/main", old + "/" + oldFolder);
    };
    return {name,
            [link](const std::string& old, const std::string& program, const std::string&) {
                testutil::LeaveWriteAheadLog(old + "/" + InstallationGenerator::kOldMainDb, {"CREATE TABLE logged (x)"});
                link(old, program);
            },
            cConvertWizard::Failed,
            {"データベースが開けません。", "{new}/B_db/convert_work/main はコンバート元の"},
            {},
            // The run's work folder goes at its end, the link in it with it.
            link};
}

const Placing placings[] = {
    {"SettingsSubfolder",
     [](const std::string& old, const std::string& program, const std::string&) {
         LinkFolder(program + "/B_system/schedul", old + "/b_system/schedul");
     },
     cConvertWizard::Completed, {IntoOld, "{new}/B_system/schedul/c1.ini"}},
    {"SearchFolderIntoAnotherOne",
     [](const std::string& old, const std::string& program, const std::string&) {
         LinkFolder(program + "/B_system/find", old + "/b_system/find2");
     },
     cConvertWizard::Completed, {IntoOld, "{new}/B_system/find/"}},
    {"PictureSubfolder",
     [](const std::string& old, const std::string& program, const std::string&) {
         LinkFolder(program + "/b_jpeg/3", old + "/b_jpeg/4");
     },
     cConvertWizard::Completed, {IntoOld, "{new}/b_jpeg/3/t1003p3.jpg"},
     [](const std::string& program, const std::string&) {
         // The pictures of the other folders arrive.
         EXPECT_TRUE(fs::exists(program + "/b_jpeg/4/t1003p4.jpg"));
     }},
    {"WholeSettingsFolderSpeltAsTheNewOne",
     [](const std::string& old, const std::string& program, const std::string&) {
         fs::rename(old + "/b_system", old + "/B_system");
         LinkFolder(program + "/B_system", old + "/B_system");
     },
     cConvertWizard::Completed, {IntoOld, "{new}/B_system/B_SysCfg.ini"}},
    {"Backups",
     [](const std::string& old, const std::string& program, const std::string&) {
         LinkFolder(program + "/B_db/restore", old + "/b_db/backup");
     },
     cConvertWizard::Failed, {RunFailed, "{new}/B_db/restore はコンバート元の"}},
    {"NewMainDatabaseIsTheOldOne",
     [](const std::string& old, const std::string& program, const std::string&) {
         fs::remove(program + "/" + InstallationGenerator::kNewMainDb);
         fs::create_symlink(old + "/" + InstallationGenerator::kOldMainDb, program + "/" + InstallationGenerator::kNewMainDb);
     },
     cConvertWizard::Failed, {"データベースが開けません。", "{new}/B_db/B7VnDB.mdb はコンバート元の"}},
    {"NewMailDatabaseIsTheOldOne",
     [](const std::string& old, const std::string& program, const std::string&) {
         fs::remove(program + "/" + InstallationGenerator::kNewMailDb);
         fs::create_symlink(old + "/" + InstallationGenerator::kOldMailDb, program + "/" + InstallationGenerator::kNewMailDb);
     },
     cConvertWizard::Failed, {"データベースが開けません。", "{new}/B_db/B7VnMailDB.mdb はコンバート元の"}},
    // The two new databases one file, or their folder on a share not mounted: the stop names both
    // databases, or the link that leads nowhere.
    {"MailDatabaseAnotherNameOfTheMainOne",
     [](const std::string&, const std::string& program, const std::string&) {
         fs::remove(program + "/" + InstallationGenerator::kNewMailDb);
         fs::create_hard_link(program + "/" + InstallationGenerator::kNewMainDb, program + "/" + InstallationGenerator::kNewMailDb);
     },
     cConvertWizard::Failed,
     {"データベースが開けません。", "データベース {new}/B_db/B7VnDB.mdb と ", "/B7VnMailDB.mdb は同じファイルです"}},
    {"DatabaseFolderOnAShareNotMounted",
     [](const std::string&, const std::string& program, const std::string& elsewhere) {
         LinkFolder(program + "/B_db", elsewhere + "/unmounted/B_db");
     },
     cConvertWizard::Failed, {"データベースが開けません。", "{new}/B_db はリンク先のないリンクです。"}},
    PrivateCopyInto("PrivateCopyIntoTheOldDatabases", "b_db"),
    PrivateCopyInto("PrivateCopyIntoTheOldSettings", "b_system"),
    // The run's log and the converter's own settings, written at its closing, as links to files of
    // the old installation: the run stops before either is written; the closing names the link.
    {"RunLogIntoTheOld",
     [](const std::string& old, const std::string& program, const std::string&) {
         fs::create_symlink(old + "/" + InstallationGenerator::kOldMailDb, cLogger2::DailyPath(program));
     },
     cConvertWizard::Failed, {RunFailed, "はコンバート元の " }},
    {"ConverterSettingsIntoTheOld",
     [](const std::string& old, const std::string& program, const std::string&) {
         fs::create_symlink(old + "/" + InstallationGenerator::kOldMailDb, program + "/conv.ini");
     },
     cConvertWizard::Failed, {RunFailed, "{new}/conv.ini はコンバート元の "}},
    {"DanglingDataFolder",
     [](const std::string&, const std::string& program, const std::string& elsewhere) {
         LinkFolder(program + "/b_jpeg", elsewhere + "/unmounted/b_jpeg");
     },
     cConvertWizard::Failed, {RunFailed, "{new}/b_jpeg はリンク先のないリンクです。"}},
    // Settings kept on another disk under the new installation's own name, in another case than
    // the old folder's: converted where the link leads, no second folder beside it.
    {"SettingsFolderElsewhereInAnotherCase",
     [](const std::string&, const std::string& program, const std::string& elsewhere) {
         fs::rename(program + "/B_system", elsewhere + "/sys");
         fs::create_directory_symlink(fs::relative(elsewhere + "/sys", program), program + "/B_system");
     },
     cConvertWizard::Completed, {},
     [](const std::string& program, const std::string& elsewhere) {
         EXPECT_TRUE(fs::is_symlink(program + "/B_system"));
         EXPECT_FALSE(fs::exists(program + "/b_system"));
         const std::string settings = TempFolder::read(elsewhere + "/sys/B_syscfg.ini");
         EXPECT_NE(settings.find("[Edition]"), std::string::npos) << settings;
     }},
    // Two destinations that land on one file through a link: the first file met keeps it, the
    // other is left where it is and named, in a run again too.
    {"MailFolderLinkedToAnother",
     [](const std::string&, const std::string& program, const std::string&) {
         LinkFolder(program + "/b_mail1", "b_mail");
     },
     cConvertWizard::Completed, {SameDestination, "/b_mail1/2.eml"},
     [](const std::string& program, const std::string&) {
         EXPECT_TRUE(fs::is_symlink(program + "/b_mail1"));
         EXPECT_NE(TempFolder::read(program + "/b_mail/2.eml").find("cust2@example.jp"), std::string::npos);
     }},
    {"AgentFolderLinkedToAnother",
     [](const std::string&, const std::string& program, const std::string&) {
         LinkFolder(program + "/b_agent/8", "3");
     },
     cConvertWizard::Completed, {SameDestination, "/b_agent/8/会社案内.txt"},
     [](const std::string& program, const std::string&) {
         EXPECT_EQ(TempFolder::read(program + "/b_agent/3/会社案内.txt"), text::ToCp932("業者3の資料\r\n"));
     }},
    {"PictureLinkedToSettingsFile",
     [](const std::string&, const std::string& program, const std::string&) {
         fs::create_directories(program + "/b_jpeg/3");
         fs::create_symlink("../../B_system/B_syscfg.ini", program + "/b_jpeg/3/t1003p3.jpg");
     },
     cConvertWizard::Completed, {SameDestination},
     [](const std::string& program, const std::string&) {
         EXPECT_TRUE(fs::is_symlink(program + "/b_jpeg/3/t1003p3.jpg"));
         const std::string settings = TempFolder::read(program + "/B_system/B_syscfg.ini");
         EXPECT_NE(settings.find("[Edition]"), std::string::npos) << settings.substr(0, 40);
     }},
    // Data folders that lead nowhere: the stop names the link, whichever step meets it first.
    {"PageFolderOnAShareNotMounted",
     [](const std::string&, const std::string& program, const std::string& elsewhere) {
         LinkFolder(program + "/b_html", elsewhere + "/unmounted/b_html");
     },
     cConvertWizard::Failed, {RunFailed, "{new}/b_html はリンク先のないリンクです。"}},
    {"DataFoldersIntoFoldersNotThere",
     [](const std::string&, const std::string& program, const std::string& elsewhere) {
         LinkFolder(program + "/b_jpeg", elsewhere + "/pictures");
         LinkFolder(program + "/b_html", elsewhere + "/pages");
     },
     cConvertWizard::Failed, {RunFailed, "{new}/b_", " はリンク先のないリンクです。"}},
    // The update marker of the dynamic pages behind a link into the old installation: not
    // written, and named.
    {"UpdateMarkerIntoTheOldInstallation",
     [](const std::string& old, const std::string& program, const std::string&) {
         fs::create_directories(old + "/dyn/orig");
         std::ofstream(old + "/dyn/index.html") << "<html></html>\n";
         fs::create_directories(program + "/dyn/orig");
         fs::create_symlink(old + "/dyn/orig/update", program + "/dyn/orig/update");
     },
     cConvertWizard::Completed, {"{new}/dyn/orig/update"},
     [](const std::string& program, const std::string&) {
         EXPECT_TRUE(fs::is_symlink(program + "/dyn/orig/update"));
         EXPECT_TRUE(fs::exists(program + "/dyn/index.html"));
     }},
    // Placed outside both installations, a folder and a database are written through.
    {"DatabaseAndFolderElsewhere",
     [](const std::string&, const std::string& program, const std::string& elsewhere) {
         fs::rename(program + "/" + InstallationGenerator::kNewMainDb, elsewhere + "/B7VnDB.mdb");
         fs::create_symlink(elsewhere + "/B7VnDB.mdb", program + "/" + InstallationGenerator::kNewMainDb);
         fs::create_directories(elsewhere + "/pictures");
         LinkFolder(program + "/b_jpeg", elsewhere + "/pictures");
     },
     cConvertWizard::Completed, {},
     [](const std::string& program, const std::string& elsewhere) {
         EXPECT_TRUE(fs::is_symlink(program + "/" + InstallationGenerator::kNewMainDb));
         EXPECT_TRUE(fs::is_symlink(program + "/b_jpeg"));
         EXPECT_FALSE(fs::exists(program + "/B_db/compact_B7VnDB.mdb"));
         EXPECT_FALSE(fs::exists(elsewhere + "/compact_B7VnDB.mdb"));
         EXPECT_TRUE(fs::exists(elsewhere + "/pictures/3/t1003p3.jpg"));
         // The converted, compacted database is the file the link leads to.
         auto db = Open(elsewhere + "/B7VnDB.mdb");
         EXPECT_GT(Count(*db, "駅名マスタ"), 0);
         db->Close();
     }},
};

INSTANTIATE_TEST_SUITE_P(Links, LinkedNewInstallation, ::testing::ValuesIn(placings),
                         [](const ::testing::TestParamInfo<Placing>& info) { return std::string(info.param.name); });

}  // namespace
