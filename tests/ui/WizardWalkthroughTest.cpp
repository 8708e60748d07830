// The walk-through as the program runs it without a screen: the boxes written to the console, the
// folder dialog answered with the folder given on the command line.
#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <sstream>

#include "WizardRig.h"
#include "common/CrashedWriter.h"
#include "ui/ConsoleUserInterface.h"
#include "ui/WizardWalkthrough.h"
#include "ui/fConvertWizardEx.h"

namespace {

// The console of the program, with a bound on the folder dialogs it answers: a walk that would
// ask without end is cut short, so that the test ends and says so.
class BoundedConsole : public ConsoleUserInterface {
public:
    using ConsoleUserInterface::ConsoleUserInterface;
    std::optional<std::string> BrowseForFolder(const ui::FolderDialogRequest& request) override {
        if (++dialogs > kDialogs) return std::nullopt;
        return ConsoleUserInterface::BrowseForFolder(request);
    }
    static constexpr int kDialogs = 20;
    int dialogs = 0;
};

// Puts the rig's scripted user interface back however the walk ends.
class Installed {
public:
    Installed(ui::IUserInterface& walk, ui::IUserInterface& after) : after_(after) { ui::Install(&walk); }
    ~Installed() { ui::Install(&after_); }
    Installed(const Installed&) = delete;
    Installed& operator=(const Installed&) = delete;

private:
    ui::IUserInterface& after_;
};

int Occurrences(const std::string& text, const std::string& part) {
    int n = 0;
    for (auto at = text.find(part); at != std::string::npos; at = text.find(part, at + part.size())) ++n;
    return n;
}

// A page that refuses what the walk gives it ends the walk: the refusal is written once, the
// dialog is not asked again and again, and the program's status is a failure.
TEST(WizardWalkthrough, ARefusingPageEndsTheWalkWithAFailure) {
    const struct {
        const char* name;
        std::function<void(testutil::WizardRig&, WizardEnvironment&)> arrange;
        const char* password;
        const char* refusal;
        int lastPage;
    } cases[] = {
        {"old folder without its database",
         [](testutil::WizardRig& rig, WizardEnvironment&) { std::filesystem::remove(rig.Old() + "/b_db/B6VnDB.mdb"); },
         "pw", "正しい場所を指定してください。", 2},
        {"program folder inside the old one",
         [](testutil::WizardRig& rig, WizardEnvironment& env) {
             rig.folder.write("old/b_tools/V7/B_system/B_syscfg.ini", "[Edition]\r\n");
             env.programFolder = rig.Old() + "/b_tools/V7";
         },
         "pw", "一方のフォルダの中にもう一方を指定できません。", 2},
        {"wrong password", [](testutil::WizardRig&, WizardEnvironment&) {}, "wrong",
         "入力されたログイン名、パスワードのユーザーが見つかりません。", 3},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        testutil::WizardRig rig;
        rig.users->levels[{"tanaka", "pw"}] = 2;
        WizardEnvironment env = rig.Environment();
        c.arrange(rig, env);
        std::ostringstream console;
        BoundedConsole walkUi(console);
        walkUi.AnswerFolder(rig.Old());
        std::vector<std::string> said;
        int status = -1;
        int page = 0;
        {
            const Installed installed(walkUi, rig.ui);
            fConvertWizardEx window(env);
            window.show();
            WizardWalkthrough walk({"tanaka", c.password, true, {}, [&](const std::string& line) { said.push_back(line); }});
            status = walk.Status(window);
            page = window.CurrentPage();
        }
        EXPECT_LE(walkUi.dialogs, 2) << console.str().substr(0, 2000);
        EXPECT_EQ(Occurrences(console.str(), c.refusal), 1) << console.str().substr(0, 2000);
        EXPECT_EQ(Occurrences(console.str(), "正しい場所を指定してください。"), c.lastPage == 2 ? 1 : 0);
        EXPECT_NE(status, 0);
        EXPECT_EQ(page, c.lastPage);
        ASSERT_FALSE(said.empty());
        EXPECT_NE(said.back().find("に進めませんでした"), std::string::npos) << said.back();
    }
}

// A conversion that does not complete shows its result page all the same: the walk gets there,
// and the program's status is still a failure.
TEST(WizardWalkthrough, AConversionThatFailsEndsTheWalkOnItsResultPageWithAFailure) {
    testutil::WizardRig rig;
    rig.users->levels[{"tanaka", "pw"}] = 2;
    rig.Script().openSucceeds = false;
    std::ostringstream console;
    BoundedConsole walkUi(console);
    walkUi.AnswerFolder(rig.Old());
    int status = -1;
    {
        const Installed installed(walkUi, rig.ui);
        fConvertWizardEx window(rig.Environment());
        window.show();
        WizardWalkthrough walk({"tanaka", "pw", true, {}, [](const std::string&) {}});
        status = walk.Status(window);
        EXPECT_EQ(window.CurrentPage(), 6);
        EXPECT_EQ(window.Wizard().ResultType(), cConvertWizard::Failed);
    }
    EXPECT_EQ(status, 1) << console.str().substr(0, 2000);
}

// The walk names its old installation from the first page on: a screens folder inside it gets no
// picture, not even the first page's, and the walk is told so.
TEST(WizardWalkthrough, NoScreenIsSavedInsideTheOldInstallationItNames) {
    testutil::WizardRig rig;
    rig.users->levels[{"tanaka", "pw"}] = 2;
    const auto before = testutil::FolderState(rig.Old());
    std::ostringstream console;
    BoundedConsole walkUi(console);
    walkUi.AnswerFolder(rig.Old());
    std::vector<std::string> said;
    {
        const Installed installed(walkUi, rig.ui);
        fConvertWizardEx window(rig.Environment());
        window.show();
        WizardWalkthrough walk({"tanaka", "pw", true, rig.Old() + "/screens",
                                [&](const std::string& line) { said.push_back(line); }, rig.Old()});
        walk.Run(window);
    }
    EXPECT_FALSE(std::filesystem::exists(rig.Old() + "/screens"));
    EXPECT_EQ(testutil::FolderState(rig.Old()), before);
    ASSERT_GE(said.size(), 2u);
    EXPECT_EQ(said[1], "画面を保存できませんでした: " + rig.Old() + "/screens/1-welcome.png") << said[1];
}

}  // namespace
