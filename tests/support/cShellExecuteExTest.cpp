#include <gtest/gtest.h>
#include <sys/stat.h>

#include "common/TempFolder.h"
#include "platform/fs/FileSystem.h"
#include "platform/os/Process.h"
#include "platform/ui/FakeUserInterface.h"
#include "support/cShellExecuteEx.h"

namespace {

using testutil::TempFolder;

// The desktop's opener is replaced by a copy into a folder, so each test sees what was opened.
class cShellExecuteExTest : public testing::Test {
protected:
    void SetUp() override {
        fsys::CreateFolders(dir / "opened");
        os::SetDefaultOpener({"cp", "--target-directory=" + (dir / "opened")});
        list = dir.write("処理ファイル 20240401.txt", "a.ini\r\n");
    }
    void TearDown() override { os::SetDefaultOpener({}); }

    TempFolder dir;
    std::string list;
    cShellExecuteEx shell;
};

TEST_F(cShellExecuteExTest, VerbsAndUnsetArguments) {
    struct Case {
        std::int32_t operation;  // property
        std::int32_t verb;       // argument
        std::int32_t answer;
        const char* message;
    } cases[] = {
        {2, 2, 0, ""},
        {3, 2, -1, "関連付けが指定されていません"},  // 2 is unset: the property's print
        {4, 2, -1, "関連付けが指定されていません"},
        {2, 5, 0, ""},                              // the default action
        {2, 7, 0, ""},                              // unknown numbers open
        {3, 0, 0, ""},                              // edit opens too
    };
    for (const auto& c : cases) {
        shell.Operation(c.operation);
        std::filesystem::remove(dir / "opened/処理ファイル 20240401.txt");
        EXPECT_EQ(shell.Execute(0, c.verb, list, "", 1, 1100), c.answer) << c.operation << "/" << c.verb;
        EXPECT_EQ(shell.ErrorMessage(), c.message);
        if (c.answer == 0) {
            EXPECT_NE(shell.hProcess(), 0);
            shell.Wait(0, -1);
            EXPECT_TRUE(fsys::FileExists(dir / "opened/処理ファイル 20240401.txt"));
        } else {
            EXPECT_EQ(shell.hProcess(), 0);
        }
    }
    EXPECT_EQ(shell.OperationString(), "print");
}

TEST_F(cShellExecuteExTest, MissingFilesAreReported) {
    ui::FakeUserInterface fake;
    EXPECT_EQ(shell.Execute(0, 2, dir / "none.txt"), -1);
    EXPECT_EQ(shell.ErrorMessage(), "ファイルが見つかりません");
    EXPECT_EQ(shell.Execute(0, 2, dir / "no/folder/none.txt"), -1);
    EXPECT_EQ(shell.ErrorMessage(), "パスが見つかりません");
    shell.Wait(0, 10);
    EXPECT_EQ(fake.Pumps(), 0) << "nothing to wait for after a failure";
}

TEST_F(cShellExecuteExTest, PathPropertyAndProgramsWithParameters) {
    shell.PathFolder(list);
    EXPECT_EQ(shell.Execute(), 0);
    shell.Wait();
    EXPECT_TRUE(fsys::FileExists(dir / "opened/処理ファイル 20240401.txt"));

    // A program is started itself, its parameters split at blanks with quotes grouping.
    auto program = dir.write("bin/make-files", "#!/bin/sh\ncd \"$1\" && touch \"$2\" \"$3\"\n");
    ::chmod(program.c_str(), 0755);
    ui::FakeUserInterface fake;
    EXPECT_EQ(shell.Execute(0, 2, program, "\"" + dir.path() + "\" \"a b.txt\" c;d"), 0);
    shell.Wait(0, 10);
    EXPECT_GT(fake.Pumps(), 0);
    EXPECT_TRUE(fsys::FileExists(dir / "a b.txt"));
    EXPECT_TRUE(fsys::FileExists(dir / "c;d"));
}

}  // namespace
