/*
 * Checks how the file core moves path values from the old installation to the new program folder.
 * ReplacementDefaultPath takes a tail pattern and moves only the part that pattern captures.
 * TestReplacementDefaultPath handles a whole path. The cases cover drive paths, network shares,
 * paths below the chosen old application folder, "." and ".." segments, a program folder full of
 * regex-like characters, the debug lines each call logs, and folder case taken from folders that
 * already exist. The expected values depend on both ProgramFolder and OldApplicationPath, so each
 * test sets them, or relies on the fixture's newRoot, before the first call.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "CoreFixture.h"

namespace {

// One re-rooting case: the value to move, an optional tail pattern, and the path the core must
// return.
struct RerootCase {
    const char* value;
    const char* tail;  // "" for a whole path
    const char* expected;
};

// The separator before b_db sits outside the capture group, so only "b_db" plus "backup..." is
// moved. For example, C:\Old\B12\b_db\Backup\2014 becomes /apps/Sales/b_db/Backup/2014, while
// C:\Old\B12\other does not match and comes back as given.
const std::string BackupTail = R"([\\/](b_db[\\/]backup.*))";

}  // namespace

class ReRooting : public FileCoreFixture {
protected:
    // An empty tail selects the whole-path form, so one case table can drive both entry points.
    std::string Reroot(const RerootCase& c) {
        return *c.tail ? core.ReplacementDefaultPath(c.value, c.tail) : core.TestReplacementDefaultPath(c.value);
    }
};

// C:\Old\B12\b_temp becomes /apps/Sales/b_temp, and the written case is kept (B_TEMP stays
// B_TEMP). D:\Backup and C:\Tools\B2Setup\x have no installation folder and stay as they are. A
// share keeps its host and share and swaps B12 for the program folder's last name, Sales.
TEST_F(ReRooting, OldInstallationPathsPointBelowTheProgramFolder) {
    core.ProgramFolder("/apps/Sales");
    core.OldApplicationPath("/home/shop/Old/B6");
    const std::vector<RerootCase> cases = {
        {R"(C:\Old\B12\b_temp)", "", "/apps/Sales/b_temp"},
        {R"(C:\OLD\T3TS_1\B_TEMP)", "", "/apps/Sales/B_TEMP"},
        {R"(C:\Old\b_orvanex_svr\b_db)", "", "/apps/Sales/b_db"},
        {R"(D:\Backup)", "", R"(D:\Backup)"},
        {R"(C:\Tools\B2Setup\x)", "", R"(C:\Tools\B2Setup\x)"},
        {R"(\\srv\share\B12\b_db\backup)", "", R"(\\srv\share\Sales\b_db\backup)"},
        {"//srv/share/b7/b_temp", "", "//srv/share/Sales/b_temp"},
        // Below the chosen old folder, whatever its case and separators.
        {"/home/shop/Old/B6/b_temp", "", "/apps/Sales/b_temp"},
        {R"(/HOME/shop/old/b6\b_db\backup)", "", "/apps/Sales/b_db/backup"},
        {"/home/shop/Old/B6", "", "/apps/Sales"},
        {"/home/shop/Old/B6copy/x", "", "/home/shop/Old/B6copy/x"},
        // Only the first installation folder is the old root.
        {R"(C:\B5\data\B6\b_temp)", "", "/apps/Sales/data/B6/b_temp"},
        {R"(C:\Old\B12\b_db\backup)", BackupTail.c_str(), "/apps/Sales/b_db/backup"},
        {R"(C:\Old\B12\b_db\Backup\2014)", BackupTail.c_str(), "/apps/Sales/b_db/Backup/2014"},
        {R"(C:\Old\B12\other)", BackupTail.c_str(), R"(C:\Old\B12\other)"},
        {R"(\\srv\share\B12\b_db\backup)", BackupTail.c_str(), R"(\\srv\share\Sales\b_db\backup)"},
        {"/home/shop/Old/B6/b_db/backup/2024", BackupTail.c_str(), "/apps/Sales/b_db/backup/2024"},
        {"/home/shop/Old/B6/b_temp", BackupTail.c_str(), "/home/shop/Old/B6/b_temp"},
        {"", "", ""},
    };
    // The value and tail are streamed with each failure, so the failing row of the table can be
    // told apart.
    for (const RerootCase& c : cases) EXPECT_EQ(Reroot(c), c.expected) << c.value << " " << c.tail;
}

// "." and ".." are resolved before a value is placed below the program folder; one that climbs
// out of it stays as it was, with a warning that names it.
TEST_F(ReRooting, PathsThatClimbOutOfTheProgramFolderStayWithAWarning) {
    core.ProgramFolder("/apps/Sales");
    core.OldApplicationPath("/home/shop/Old/B6");
    const std::vector<RerootCase> cases = {
        {R"(C:\Old\B12\b_temp\.\sub\..\ftp)", "", "/apps/Sales/b_temp/ftp"},
        {"/home/shop/Old/B6/./b_db/../b_temp/", "", "/apps/Sales/b_temp/"},
        {R"(C:\Old\B12\b_db\backup\..\..)", "", "/apps/Sales"},
        {R"(C:\Old\B6\b_system\output\..\..\..\..\tmp\x.set1)", "", R"(C:\Old\B6\b_system\output\..\..\..\..\tmp\x.set1)"},
        {"/home/shop/Old/B6/b_temp/../../etc/passwd", "", "/home/shop/Old/B6/b_temp/../../etc/passwd"},
        {R"(C:\Old\B12\b_db\backup\..\..\..\x)", BackupTail.c_str(), R"(C:\Old\B12\b_db\backup\..\..\..\x)"},
        {"/home/shop/Old/B6/b_db/backup/../../..", BackupTail.c_str(), "/home/shop/Old/B6/b_db/backup/../../.."},
    };
    // Every case here must come back either resolved below the program folder or exactly as given.
    // The warning check below depends on that split.
    for (const RerootCase& c : cases) {
        EXPECT_EQ(Reroot(c), c.expected) << c.value << " " << c.tail;
        // The warning must appear exactly when the value was left unchanged. For example,
        // b_db\backup\..\.. resolves to /apps/Sales and logs nothing, while
        // b_temp/../../etc/passwd climbs out and is both returned verbatim and named in the
        // warning.
        EXPECT_EQ(Logged(std::string("【WARN】[cB13FileConvertCore.ReplacementDefaultPath] "
                                     "プログラムフォルダの外を指すため、変換しませんでした：") + c.value),
                  std::string(c.value) == c.expected)
            << c.value;
    }
}

// $1, $3, a backslash and a trailing $ must all appear verbatim in the result. With an empty
// OldApplicationPath, only the installation-folder rule can apply. In the share case, B12 becomes
// "Sales$" and the backslashes are kept.
TEST_F(ReRooting, TheProgramFolderIsTakenLiterally) {
    core.ProgramFolder(R"(/srv/$1 shop\$3/Sales$)");
    core.OldApplicationPath("");
    EXPECT_EQ(core.TestReplacementDefaultPath(R"(C:\Old\B12\b_temp)"), R"(/srv/$1 shop\$3/Sales$/b_temp)");
    EXPECT_EQ(core.ReplacementDefaultPath(R"(C:\Old\B12\b_db\backup)", BackupTail), R"(/srv/$1 shop\$3/Sales$/b_db/backup)");
    EXPECT_EQ(core.TestReplacementDefaultPath(R"(\\nas\$share\B12\b_temp)"), R"(\\nas\$share\Sales$\b_temp)");
}

// The OldPath line is logged on every call. The NewPath line is logged only for a value that was
// actually moved: D:\Backup and the unmatched backup tail log just their old value.
TEST_F(ReRooting, LogsTheOldValueAndOnlyAReRootedNewOne) {
    core.ProgramFolder("/apps/Sales");
    core.TestReplacementDefaultPath(R"(D:\Backup)");
    core.TestReplacementDefaultPath(R"(C:\Old\B12\b_temp)");
    core.ReplacementDefaultPath(R"(C:\Old\B12\other)", BackupTail);
    EXPECT_EQ(LogLines(), (std::vector<std::string>{
                              R"(【DEBUG】TestReplacementDefaultPath.OldPath=D:\Backup)",
                              R"(【DEBUG】TestReplacementDefaultPath.OldPath=C:\Old\B12\b_temp)",
                              "【DEBUG】TestReplacementDefaultPath.NewPath=/apps/Sales/b_temp",
                              R"(【DEBUG】ReplacementDefaultPath.OldPath=C:\Old\B12\other)",
                              "",
                          }));
}

TEST_F(ReRooting, AFolderOfTheProgramFolderIsFoundInItsOwnCase) {
    // Because the program folder already has B_db/Backup, the value's b_db\backup takes that case.
    // The trailing separator survives as "/", and a bare B_DB also becomes B_db.
    std::filesystem::create_directories(newRoot + "/B_db/Backup");
    EXPECT_EQ(core.ReplacementDefaultPath(R"(C:\Old\B12\b_db\backup\2014\)", R"([\\/](b_db[\\/]backup.*))"),
              newRoot + "/B_db/Backup/2014/");
    EXPECT_EQ(core.TestReplacementDefaultPath(R"(C:\Old\B12\B_DB)"), newRoot + "/B_db");
}

// A folder the run has yet to copy is named as its copy will be: in the case of the old
// installation's folder, whatever case the value wrote; a folder the program folder has keeps its own.
TEST_F(ReRooting, AFolderYetToBeCopiedIsNamedInTheCaseOfItsCopy) {
    // The old installation has b_temp/Ftp and b_db/backup, and the new root has only B_DB. This
    // lets each part of a result take its case from a different tree.
    std::filesystem::create_directories(oldRoot + "/b_temp/Ftp");
    std::filesystem::create_directories(oldRoot + "/b_db/backup");
    std::filesystem::create_directories(newRoot + "/B_DB");
    // B_TEMP\ftp takes the old folder's case and becomes b_temp/Ftp, because the copy will carry
    // that name.
    EXPECT_EQ(core.TestReplacementDefaultPath(R"(C:\Old\B12\B_TEMP\ftp\hpsort.txt)"), newRoot + "/b_temp/Ftp/hpsort.txt");
    EXPECT_EQ(core.TestReplacementDefaultPath(oldRoot + "/B_Temp/FTP/"), newRoot + "/b_temp/Ftp/");
    // B_DB exists in the new root and keeps its case. backup does not exist there yet, so it takes
    // the old root's lowercase spelling.
    EXPECT_EQ(core.ReplacementDefaultPath(R"(C:\Old\B12\b_db\BACKUP\2014)", BackupTail), newRoot + "/B_DB/backup/2014");
}
