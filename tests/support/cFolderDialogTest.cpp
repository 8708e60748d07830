#include <gtest/gtest.h>

#include <optional>

#include "common/ScopedEnvironment.h"
#include "common/TempFolder.h"
#include "platform/fs/FileSystem.h"
#include "platform/ui/FakeUserInterface.h"
#include "support/cFolderDialog.h"
#include "support/cSpecialFolder.h"
#include "support/mFolderDialog.h"

namespace {

using testutil::TempFolder;

// A home and configuration folder of the test's own.
class SessionFolders : public testing::Test {
protected:
    void SetUp() override {
        env.set("HOME", dir / "home");
        env.set("XDG_CONFIG_HOME", dir / "config");
        env.set("XDG_DATA_HOME", std::nullopt);
        fsys::CreateFolders(dir / "home/Desktop");
    }

    TempFolder dir;
    testutil::ScopedEnvironment env;
};

TEST_F(SessionFolders, SpecialFoldersByCsidl) {
    struct Case { std::int32_t csidl; std::string expected; } cases[] = {
        {0, dir / "home/Desktop"},        {16, dir / "home/Desktop"},   {5, dir / "home/Documents"},
        {26, dir / "config"},             {28, dir / "home/.local/share"}, {38, "/opt"},
        {40, dir / "home"},               {0x8000 | 26, dir / "config"}, {36, ""},
    };
    cSpecialFolder special;
    for (const auto& c : cases) EXPECT_EQ(special.GetSpecialFolder(c.csidl), c.expected) << c.csidl;
}

TEST_F(SessionFolders, NewDialogStartsAtTheDesktop) {
    cFolderDialog dialog;
    EXPECT_EQ(dialog.FolderPath(), dir / "home/Desktop");
    EXPECT_EQ(dialog.RootFolderID(), 0);
    EXPECT_EQ(dialog.RootFolderPath(), dir / "home/Desktop");
    EXPECT_GE(mFolderDialog::OsVersion(), 5.0f);
}

TEST_F(SessionFolders, OnlyExistingFoldersReplaceTheSelection) {
    fsys::CreateFolders(dir / "Old B6");
    auto file = dir.write("file.txt", "");
    cFolderDialog dialog;
    for (const std::string& path : {std::string(), dir / "missing", file}) {
        dialog.FolderPath(path);
        EXPECT_EQ(dialog.FolderPath(), dir / "home/Desktop") << path;
        dialog.RootFolderPath(path);
        EXPECT_EQ(dialog.RootFolderID(), 0);
    }
    dialog.FolderPath(dir / "Old B6");
    EXPECT_EQ(dialog.FolderPath(), dir / "Old B6");
    EXPECT_FALSE(dialog.FolderIDSet(36));
    EXPECT_EQ(dialog.FolderPath(), dir / "Old B6");
    EXPECT_TRUE(dialog.FolderIDSet(40));
    EXPECT_EQ(dialog.FolderPath(), dir / "home");
    dialog.RootFolderID(36);
    EXPECT_EQ(dialog.RootFolderID(), 0);
    dialog.RootFolderID(40);
    EXPECT_EQ(dialog.RootFolderID(), 40);
    EXPECT_EQ(dialog.RootFolderPath(), dir / "home");
    dialog.RootFolderPath(dir.path());
    EXPECT_EQ(dialog.RootFolderID(), -1);
}

TEST_F(SessionFolders, BrowseAsksTheUserInterfaceAndKeepsTheChoice) {
    fsys::CreateFolders(dir / "Old B6");
    ui::FakeUserInterface fake;
    fake.QueueFolder(dir / "Old B6");
    fake.QueueFolder(std::nullopt);

    cFolderDialog dialog;
    dialog.DialogOwnerHWnd(42);
    dialog.DialogTitle("コンバート元のフォルダ名を指定してください");
    dialog.DialogCaption("コンバート元指定");
    dialog.DialogStyle(mFolderDialog::OsVersion() >= 5 ? 772 : 4);
    EXPECT_TRUE(dialog.FolderBrowse());
    EXPECT_EQ(dialog.FolderPath(), dir / "Old B6");
    EXPECT_EQ(dialog.FolderDisplayName(), "Old B6");
    EXPECT_FALSE(dialog.FolderBrowse());
    EXPECT_EQ(dialog.FolderPath(), dir / "Old B6");
    EXPECT_EQ(dialog.FolderDisplayName(), "Old B6");

    ASSERT_EQ(fake.FolderDialogs().size(), 2u);
    const auto& first = fake.FolderDialogs()[0];
    EXPECT_EQ(first.owner, 42u);
    EXPECT_EQ(first.caption, "コンバート元指定");
    EXPECT_EQ(first.instruction, "コンバート元のフォルダ名を指定してください");
    EXPECT_EQ(first.start, dir / "home/Desktop");
    EXPECT_EQ(first.root, "") << "the desktop root shows the whole file system";
    EXPECT_EQ(fake.FolderDialogs()[1].start, dir / "Old B6") << "the next browse opens at the last choice";
    EXPECT_EQ(dialog.DialogStyle(), 772);
}

}  // namespace
