#include <gtest/gtest.h>

#include <sys/wait.h>

#include <cstdio>
#include <functional>
#include <filesystem>
#include <string>
#include <system_error>

#include "InstallationGenerator.h"
#include "common/CrashedWriter.h"
#include "common/TempFolder.h"
#include "platform/os/InstanceLock.h"

namespace {

struct Result {
    std::string output;
    int status;
};

// Runs a program with the given arguments; standard output and error together.
Result RunProgram(const std::string& program, const std::string& arguments) {
    const std::string command = "'" + program + "' " + arguments + " 2>&1";
    FILE* pipe = ::popen(command.c_str(), "r");
    Result r{{}, -1};
    if (!pipe) return r;
    char buffer[512];
    while (const std::size_t n = std::fread(buffer, 1, sizeof buffer, pipe)) r.output.append(buffer, n);
    r.status = ::pclose(pipe);
    return r;
}

Result RunProgram(const std::string& arguments) { return RunProgram(VN_PROGRAM, arguments); }

// The wizard and the test window are driven by their layers' tests; here the program must end on its own.
TEST(Program, EndsCleanlyWhenItOpensNoWindow) {
    const struct {
        const char* arguments;
        const char* expected;
    } cases[] = {
        {"-HELP -anqn6735", "実行ファイル名 <argument> <argument>"},
    };
    for (const auto& c : cases) {
        const Result r = RunProgram(c.arguments);
        EXPECT_EQ(r.status, 0) << c.arguments;
        EXPECT_NE(r.output.find(c.expected), std::string::npos) << c.arguments << ": " << r.output;
    }
    EXPECT_EQ(RunProgram("-help").output.find("開きます"), std::string::npos);
}

// A second start while the program runs is refused with its message and a failure status: the
// lock belongs to the program folder, so a copy of the program under another name in the same
// folder is refused as well.
TEST(Program, ASecondStartIsRefusedWithAFailureStatus) {
    for (const char* name : {"vnconvert", "vnconvert2", "コンバート (コピー)"}) {
        testutil::TempFolder folder;
        // A copy of its own, so that the lock it meets is this test's and no other running test's.
        const std::string program = folder / name;
        std::error_code linked;
        std::filesystem::create_hard_link(VN_PROGRAM, program, linked);
        if (linked) std::filesystem::copy_file(VN_PROGRAM, program);
        // The run that holds the folder, started as whatever the program file was called then.
        const os::InstanceLock running(folder / "vnconvert.lock");
        ASSERT_TRUE(running.Acquired());
        // Not refused, the program would open its wizard and wait for a user: the time limit ends it.
        const Result r = RunProgram("timeout", "--kill-after=5 30 '" + program + "'");
        EXPECT_NE(r.status, 0) << name;
        EXPECT_NE(r.output.find("２重起動は出来ません。"), std::string::npos) << name << ": " << r.output;
    }
}

// A lock file that cannot be taken (a link that leads nowhere, a folder in its place) would let a
// second start run beside this one: the start stops with a failure status, naming the lock file
// and why.
TEST(Program, AStartThatCannotTakeItsLockStopsNamingTheLockFile) {
    namespace fs = std::filesystem;
    const struct {
        const char* name;
        std::function<void(const std::string& lock)> arrange;
        const char* why;
    } cases[] = {
        {"a link that leads nowhere", [](const std::string& lock) { fs::create_symlink("/nonexistent/share/vnconvert.lock", lock); },
         " はリンク先のないリンクです。"},
        {"a folder in its place", [](const std::string& lock) { fs::create_directory(lock); }, " はフォルダです。"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        testutil::TempFolder folder;
        const std::string program = folder / "vnconvert";
        std::error_code linked;
        fs::create_hard_link(VN_PROGRAM, program, linked);
        if (linked) fs::copy_file(VN_PROGRAM, program);
        const std::string lock = folder / "vnconvert.lock";
        c.arrange(lock);
        // Not stopped, the program would open its wizard and wait for a user: the time limit ends it.
        const Result r = RunProgram("timeout", "--kill-after=5 30 '" + program + "'");
        EXPECT_EQ(WEXITSTATUS(r.status), 1) << r.output;
        EXPECT_NE(r.output.find("ロックファイル " + lock + " を使用できません。" + lock + c.why), std::string::npos)
            << r.output;
        EXPECT_NE(r.output.find("２重起動を防げないため、起動できません。"), std::string::npos) << r.output;
    }
}

// Without a display the program walks the wizard through a whole conversion of an installation:
// each page on the console, its screen in the folder given, the result report at the end.
TEST(Program, WalksTheWizardThroughAWholeConversion) {
    namespace fs = std::filesystem;
    testutil::TempFolder folder;
    installgen::InstallationGenerator generator(1);
    generator.WriteOld(folder / "old");
    generator.WriteNew(folder / "new");
    // The program converts into the folder it is installed in.
    const std::string program = folder / "new/vnconvert";
    fs::copy_file(VN_PROGRAM, program);

    const std::string command = "'" + program + "' --walkthrough '" + (folder / "old") + "' '" + (folder / "screens") +
                                "' admin admin6 2>&1";
    FILE* pipe = ::popen(command.c_str(), "r");
    ASSERT_NE(pipe, nullptr);
    std::string output;
    char buffer[512];
    while (const std::size_t n = std::fread(buffer, 1, sizeof buffer, pipe)) output.append(buffer, n);
    EXPECT_EQ(::pclose(pipe), 0) << output;
    for (const char* line : {"[1] ", "[2] コンバート元の選択: ", "[4] オプション: すべての項目を選択しました",
                             "[6] データコンバートが完了しました", "結果レポート:", "個のファイルを処理しました。"})
        EXPECT_NE(output.find(line), std::string::npos) << line << "\n" << output;
    // The program's own lines only: the window platform of a run without a screen has nothing to say.
    EXPECT_EQ(output.find("This plugin does not support"), std::string::npos) << output;
    for (const char* screen : {"1-welcome.png", "4-options.png", "6-result.png"})
        EXPECT_TRUE(fs::exists(folder / (std::string("screens/") + screen))) << screen;
    EXPECT_TRUE(fs::exists(folder / "new/b_jpeg"));

    const Result missing = RunProgram("--walkthrough only-a-folder");
    EXPECT_NE(missing.status, 0);
    EXPECT_NE(missing.output.find("usage: vnconvert --walkthrough"), std::string::npos) << missing.output;
}

// The old installation that the command line hands the walk-through is fenced from its first page
// on: a screens folder inside it gets no picture, not even the first page's, and the old tree
// stays as it was. A sign-in refused ends the walk on page 3, before any conversion.
TEST(Program, AWalkThroughSavesNoScreenInsideTheOldInstallationItIsGiven) {
    namespace fs = std::filesystem;
    testutil::TempFolder folder;
    installgen::InstallationGenerator generator(1);
    const std::string old = folder / "old";
    generator.WriteOld(old);
    generator.WriteNew(folder / "new");
    const std::string program = folder / "new/vnconvert";
    fs::copy_file(VN_PROGRAM, program);
    const auto before = testutil::FolderState(old);

    const Result r = RunProgram("timeout", "--kill-after=5 300 '" + program + "' --walkthrough '" + old + "' '" + old +
                                               "/screens' admin wrong-password");
    EXPECT_EQ(WEXITSTATUS(r.status), 1) << r.output;
    EXPECT_NE(r.output.find("[3] ログイン: admin でログインします"), std::string::npos) << r.output;
    for (const char* screen : {"1-welcome.png", "2-source.png", "3-signin.png"})
        EXPECT_NE(r.output.find("画面を保存できませんでした: " + old + "/screens/" + screen), std::string::npos)
            << screen << "\n" << r.output;
    EXPECT_FALSE(fs::exists(old + "/screens"));
    EXPECT_EQ(testutil::FolderState(old), before);
}

}  // namespace
