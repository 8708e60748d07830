/*
 * Checks the start procedure in mCommon through fakes. FakeEnvironment records started processes
 * and message boxes and reports an updater only at one path; FakeWindows records which windows
 * open. Main reads the switches, may hand over to the updater, refuses a second instance or an
 * unusable lock, and sets the static DebugMode, ShowOptions and TestMode flags. It answers whether
 * the program goes on. RunUpdater and UpdateCommandArguments build the updater's argument vector
 * and its display text from fixed options plus the typed arguments.
 */
#include <gtest/gtest.h>


#include "framework/mCommon.h"
#include "platform/vb/VbError.h"

namespace {

struct FakeEnvironment : IStartEnvironment {
    bool updaterInstalled = false;
    bool otherInstance = false;
    std::string lockProblem;
    bool startFails = false;
    std::vector<std::vector<std::string>> started;
    std::vector<std::pair<std::string, Icon>> messages;

    std::string ProgramFolder() const override { return "/opt/vn"; }
    std::string ExecutableName() const override { return "vnconvert"; }
    // True only for the updater path, and only when the test marks the updater installed.
    bool FileExists(const std::string& path) const override { return updaterInstalled && path == "/opt/vn/Quorvat.exe"; }
    void StartDetached(const std::vector<std::string>& arguments) override {
        // A failing start raises error 53 with a description, which the last test expects to see
        // in the box.
        if (startFails) vb::Raise(53, "", "ファイルが見つかりません。");
        started.push_back(arguments);
    }
    bool AnotherInstanceRunning() override { return otherInstance; }
    std::string LockProblem() const override { return lockProblem; }
    void ShowMessage(const std::string& text, Icon icon) override { messages.emplace_back(text, icon); }
};

struct FakeWindows : IStartWindows {
    std::vector<std::string> shown;
    void ShowConvertWizard() override { shown.push_back("wizard"); }
    void ShowConvertTest() override { shown.push_back("test"); }
};

struct StartCase {
    std::vector<std::string> arguments;
    bool updaterInstalled;
    bool otherInstance;
    // Expected:
    bool lives;
    std::vector<std::string> windows;
    bool updaterStarted;
    bool debug, options, test;
    std::string messageStart;  // "" when no box is shown
    // Defaulted so that table rows without a lock problem can leave it out.
    std::string lockProblem = {};
};

class StartProcedure : public ::testing::TestWithParam<StartCase> {
protected:
    // The flags are static and Main sets them, so they are cleared before each case.
    void SetUp() override { mCommon::DebugMode = mCommon::ShowOptions = mCommon::TestMode = false; }
};

TEST_P(StartProcedure, FollowsTheSwitchTable) {
    const StartCase& c = GetParam();
    FakeEnvironment env;
    env.updaterInstalled = c.updaterInstalled;
    env.otherInstance = c.otherInstance;
    env.lockProblem = c.lockProblem;
    FakeWindows windows;

    // Main answers whether the program goes on; each row also gives the windows opened, whether
    // the updater started, the three flags and how the one box must begin.
    EXPECT_EQ(mCommon::Main(c.arguments, env, windows), c.lives);
    EXPECT_EQ(windows.shown, c.windows);
    EXPECT_EQ(!env.started.empty(), c.updaterStarted);
    EXPECT_EQ(mCommon::DebugMode, c.debug);
    EXPECT_EQ(mCommon::ShowOptions, c.options);
    EXPECT_EQ(mCommon::TestMode, c.test);
    if (c.messageStart.empty()) {
        EXPECT_TRUE(env.messages.empty());
    } else {
        ASSERT_EQ(env.messages.size(), 1u);
        // rfind at position 0 checks that the box text starts with the expected text.
        EXPECT_EQ(env.messages[0].first.rfind(c.messageStart, 0), 0u) << env.messages[0].first;
    }
}

// Switches are read left to right: "-option" before "-help" sets ShowOptions and then shows the
// help, while "-help" first stops before "-option" is seen. With the updater installed and no
// other switch, Main starts it and answers false.
INSTANTIATE_TEST_SUITE_P(
    Cases, StartProcedure,
    ::testing::Values(
        StartCase{{}, false, false, true, {"wizard"}, false, false, false, false, ""},
        StartCase{{"-DEBUG"}, false, false, true, {"wizard"}, false, true, false, false, ""},
        StartCase{{"-Debug", "-debug2"}, false, false, true, {"wizard"}, false, true, false, false, ""},
        StartCase{{"-option", "-help"}, false, false, false, {}, false, false, true, false, "実行ファイル名"},
        StartCase{{"-help", "-option"}, false, false, false, {}, false, false, false, false, "実行ファイル名"},
        StartCase{{"-aztug4067"}, true, false, false, {}, false, false, false, false, " /cm:-c /ap:\""},
        StartCase{{"-anqn6735", "succeed-update."}, true, false, true, {"test"}, false, false, false, true, ""},
        StartCase{{"UNIDENTIFIED-UPDATE."}, true, false, true, {"wizard"}, false, false, false, false, ""},
        StartCase{{}, true, false, false, {}, true, false, false, false, ""},
        // The hand-over comes before the second-instance refusal.
        StartCase{{}, true, true, false, {}, true, false, false, false, ""},
        StartCase{{}, false, true, false, {}, false, false, false, false, "２重起動は出来ません。"},
        // A lock that cannot be taken stops the start, naming the lock file and why.
        StartCase{{}, false, false, false, {}, false, false, false, false,
                  "ロックファイル /opt/vn/vnconvert.lock を使用できません。/opt/vn/vnconvert.lock はフォルダです。\r\n"
                  "２重起動を防げないため、起動できません。",
                  "ロックファイル /opt/vn/vnconvert.lock を使用できません。/opt/vn/vnconvert.lock はフォルダです。"}));

TEST(StartProcedureBoxes, UseTheirIcons) {
    FakeEnvironment env;
    FakeWindows windows;
    env.otherInstance = true;
    // A second instance and then a help request each show one box.
    mCommon::Main({}, env, windows);
    mCommon::Main({"-help"}, env, windows);
    ASSERT_EQ(env.messages.size(), 2u);
    EXPECT_EQ(env.messages[0].second, IStartEnvironment::Icon::Exclamation);
    EXPECT_EQ(env.messages[1].second, IStartEnvironment::Icon::Information);
    EXPECT_EQ(env.messages[1].first,
              "実行ファイル名 <argument> <argument>\r\n\r\nargument list\r\n"
              " -option : オプション選択を強制的に表示させる\r\n -debug : 出力するログレベルをデバッグレベルにする");
}

TEST(Updater, CommandLineIsAnArgumentVectorOfTheFixedOptions) {
    struct Case {
        std::vector<std::string> arguments;
        std::vector<std::string> tail;  // what follows the four fixed options
    } cases[] = {
        {{}, {}},
        {{"-Debug", "-option"}, {"/re:-Debug -option"}},
        {{"", "", "-debug", "", "x"}, {"/re:-debug  x"}},
        // A typed option stays inside the one /re: argument.
        {{"\" /us:evil/path", "/ex:other"}, {"/re:\" /us:evil/path /ex:other"}},
    };
    // Empty arguments give no /re: argument; otherwise the typed arguments are joined into one.
    // The expected tail shows the leading empty arguments leaving no blanks, while the empty one
    // between -debug and x leaves two.
    for (const auto& c : cases) {
        FakeEnvironment env;
        env.updaterInstalled = true;
        ASSERT_TRUE(mCommon::RunUpdater(c.arguments, env));
        // The vector is the updater path followed by four fixed options, with no quotes around the
        // /ap: value.
        std::vector<std::string> expected = {"/opt/vn/Quorvat.exe", "/cm:-c",
                                             "/ap:tavik-vornel(Tessaran売買版)Ver.7用コンバートプログラム",
                                             "/ex:vnconvert", "/us:tavikvornel/soft/b7/ts"};
        expected.insert(expected.end(), c.tail.begin(), c.tail.end());
        ASSERT_EQ(env.started.size(), 1u);
        EXPECT_EQ(env.started[0], expected);
    }
}

TEST(Updater, DisplayTextListsTheOptionsInOrder) {
    // The display text, unlike the vector, puts the /ap: value in double quotes.
    EXPECT_EQ(mCommon::UpdateCommandArguments("vnconvert"),
              " /cm:-c /ap:\"tavik-vornel(Tessaran売買版)Ver.7用コンバートプログラム\" /ex:vnconvert"
              " /us:tavikvornel/soft/b7/ts");
}

TEST(Updater, FailedStartIsShownAndTheWizardStillOpens) {
    // TestMode is static, so it is cleared in case an earlier test set it.
    mCommon::TestMode = false;
    FakeEnvironment env;
    env.updaterInstalled = true;
    env.startFails = true;
    FakeWindows windows;
    EXPECT_TRUE(mCommon::Main({}, env, windows));
    ASSERT_EQ(env.messages.size(), 1u);
    // The box shows the error number, CRLF and the description, with no icon, and Main still
    // answers true and opens the wizard.
    EXPECT_EQ(env.messages[0].first, "53\r\nファイルが見つかりません。");
    EXPECT_EQ(env.messages[0].second, IStartEnvironment::Icon::None);
    EXPECT_EQ(windows.shown, std::vector<std::string>{"wizard"});
}

}  // namespace
