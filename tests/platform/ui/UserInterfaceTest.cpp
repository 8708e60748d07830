#include <gtest/gtest.h>

#include "common/TempFolder.h"
#include "platform/ui/FakeUserInterface.h"

namespace {

TEST(MsgBox, StyleGivesIconButtonsAndDefaultAnswer) {
    struct Case { int style; ui::Icon icon; ui::Buttons buttons; ui::Answer unanswered; } cases[] = {
        {0, ui::Icon::None, ui::Buttons::OkOnly, ui::Answer::Ok},
        {16, ui::Icon::Critical, ui::Buttons::OkOnly, ui::Answer::Ok},
        {32 + 4, ui::Icon::Question, ui::Buttons::YesNo, ui::Answer::Yes},
        {32 + 4 + 256, ui::Icon::Question, ui::Buttons::YesNo, ui::Answer::No},
        {48 + 3 + 512, ui::Icon::Exclamation, ui::Buttons::YesNoCancel, ui::Answer::Cancel},
        {64 + 2 + 256, ui::Icon::Information, ui::Buttons::AbortRetryIgnore, ui::Answer::Retry},
        {1 + 512, ui::Icon::None, ui::Buttons::OkCancel, ui::Answer::Ok},  // no third button: the first
    };
    for (const auto& c : cases) {
        ui::FakeUserInterface fake;
        EXPECT_EQ(ui::MsgBox("本文", c.style, "データコンバート"), c.unanswered) << c.style;
        ASSERT_EQ(fake.Messages().size(), 1u);
        EXPECT_EQ(fake.Messages()[0].icon, c.icon);
        EXPECT_EQ(fake.Messages()[0].buttons, c.buttons);
        EXPECT_EQ(fake.Messages()[0].title, "データコンバート");
    }
}

TEST(FakeUserInterface, AnswersFromItsScriptThenWithDefaults) {
    ui::FakeUserInterface fake;
    fake.QueueAnswer(ui::Answer::No);
    fake.QueueFolder("/old/B6");
    fake.QueueFolder(std::nullopt);
    int pumped = 0;
    fake.OnPump([&] { ++pumped; });

    EXPECT_EQ(ui::MsgBox("?", 4), ui::Answer::No);
    EXPECT_EQ(ui::MsgBox("?", 4), ui::Answer::Yes);
    ui::FolderDialogRequest request;
    request.caption = "コンバート元指定";
    EXPECT_EQ(ui::Current().BrowseForFolder(request), "/old/B6");
    EXPECT_EQ(ui::Current().BrowseForFolder(request), std::nullopt);
    EXPECT_EQ(ui::Current().BrowseForFolder(request), std::nullopt);
    ui::Current().PumpEvents();
    ui::Current().FlashWindow(7);
    EXPECT_EQ(fake.FolderDialogs().size(), 3u);
    EXPECT_EQ(fake.FolderDialogs()[0].caption, "コンバート元指定");
    EXPECT_EQ(pumped, 1);
    EXPECT_EQ(fake.Pumps(), 1);
    EXPECT_EQ(fake.Flashes(), std::vector<ui::WindowHandle>{7});
}

TEST(FakeUserInterface, UninstallsItselfAtTheEnd) {
    {
        ui::FakeUserInterface fake;
        EXPECT_EQ(&ui::Current(), &fake);
    }
    ui::FakeUserInterface detached(false);
    EXPECT_NE(&ui::Current(), &detached);
    EXPECT_EQ(ui::MsgBox("headless", 4 + 256), ui::Answer::No);
}

TEST(FolderDialog, OkTakesOnlyFoldersOfTheFileSystem) {
    testutil::TempFolder dir;
    auto file = dir.write("a.txt", "");
    struct Case { std::string path; bool accepted; } cases[] = {
        {dir.path(), true}, {"/", true}, {"", false}, {file, false}, {dir / "missing", false}, {"relative", false},
    };
    for (const auto& c : cases) EXPECT_EQ(ui::FolderDialogAccepts(c.path), c.accepted) << c.path;
}

}  // namespace
