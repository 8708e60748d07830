#include <gtest/gtest.h>

#include <filesystem>

#include "common/TempFolder.h"
#include "platform/ui/FakeUserInterface.h"
#include "support/mShlwPath.h"

namespace fs = std::filesystem;

class MakeSureDirectoryPathExistsTest : public ::testing::Test {
protected:
    void SetUp() override {
        fs::create_directories(folder / "x");
        folder.write("file", "in the way");
    }

    testutil::TempFolder folder;
    fs::path root{folder.path()};
    ui::FakeUserInterface ui;
};

TEST_F(MakeSureDirectoryPathExistsTest, CreatesEveryMissingFolder) {
    const std::string paths[] = {(root / "x/y/z").string(), (root / "x/y/z/").string(), (root / "a//b").string(),
                                 (root / "x").string()};
    for (const auto& p : paths) {
        EXPECT_FALSE(MakeSureDirectoryPathExists(p)) << p;
        EXPECT_TRUE(fs::is_directory(p)) << p;
    }
    EXPECT_FALSE(MakeSureDirectoryPathExists(""));
    EXPECT_TRUE(ui.Messages().empty());
}

TEST_F(MakeSureDirectoryPathExistsTest, FailureIsShownAndReported) {
    EXPECT_TRUE(MakeSureDirectoryPathExists((root / "file/sub").string()));
    EXPECT_TRUE(fs::is_regular_file(root / "file"));
    ASSERT_EQ(ui.Messages().size(), 1u);
    const auto& m = ui.Messages()[0];
    EXPECT_EQ(m.icon, ui::Icon::Critical);
    EXPECT_EQ(m.buttons, ui::Buttons::OkOnly);
    EXPECT_EQ(m.title, "データコンバート");
    EXPECT_NE(m.text.find('\n'), std::string::npos);
}
