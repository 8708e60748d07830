// The program: reads its command line and opens the wizard or the developer test window.
#include <QApplication>
#include <iostream>
#include <optional>
#include <string>
#include <vector>

#include "dbconvert/masters/cB13DbConvertCore.h"
#include "fileconvert/folders/cB13FileConvertCore.h"
#include "framework/cConverterServices.h"
#include "framework/cSystemStartEnvironment.h"
#include "framework/mCommon.h"
#include "testharness/fConvertTest.h"
#include "ui/ConsoleUserInterface.h"
#include "ui/QtStartWindows.h"
#include "ui/QtUserInterface.h"
#include "ui/WizardWalkthrough.h"
#include "ui/fConvertWizardEx.h"

namespace {

// "--walkthrough <old installation> <screens folder> <login> <password>": the wizard is walked
// through a whole conversion of every part, page by page on standard output, instead of waiting
// for a user. Answers the switch's values and takes them out of the arguments.
std::optional<std::vector<std::string>> TakeWalkthrough(std::vector<std::string>& arguments) {
    for (std::size_t i = 0; i < arguments.size(); ++i) {
        if (arguments[i] != "--walkthrough") continue;
        if (i + 4 >= arguments.size()) return std::vector<std::string>{};
        std::vector<std::string> values(arguments.begin() + static_cast<long>(i) + 1,
                                        arguments.begin() + static_cast<long>(i) + 5);
        arguments.erase(arguments.begin() + static_cast<long>(i), arguments.begin() + static_cast<long>(i) + 5);
        return values;
    }
    return std::nullopt;
}

}  // namespace

int main(int argc, char** argv) {
    QApplication application(argc, argv);
    QtUserInterface userInterface;
    ConsoleUserInterface console(std::cerr);
    std::vector<std::string> arguments(argv + 1, argv + argc);
    const auto walkthrough = TakeWalkthrough(arguments);
    if (walkthrough && walkthrough->empty()) {
        std::cerr << "usage: vnconvert --walkthrough <old installation> <screens folder> <login> <password>\n";
        return 2;
    }
    // A walk-through answers its boxes on the console, whether or not a screen shows the window.
    if (walkthrough) console.AnswerFolder(walkthrough->at(0));
    const bool headless = walkthrough || QApplication::platformName() == QStringLiteral("offscreen");
    ui::Install(headless ? static_cast<ui::IUserInterface*>(&console) : &userInterface);
    SetConverterServices(std::make_shared<cConverterServices>(
        [] { return std::make_unique<cB13DbConvertCore>(); }, [] { return std::make_unique<cB13FileConvertCore>(); }));

    cSystemStartEnvironment environment;
    QtStartWindows windows([] { return std::make_unique<fConvertTest>(ConvertTestEnvironment::System()); });
    int status = 0;
    // The program lives as long as the window it opened.
    const bool opened = mCommon::Main(arguments, environment, windows);
    // A start refused for the lock is a failure for whoever started the program.
    if (!opened && environment.RefusedByLock()) status = 1;
    if (opened && windows.Window()) {
        auto* wizard = qobject_cast<fConvertWizardEx*>(windows.Window());
        if (walkthrough && wizard) {
            WizardWalkthrough driver({walkthrough->at(2), walkthrough->at(3), true, walkthrough->at(1),
                                      [](const std::string& line) { std::cout << line << std::endl; },
                                      walkthrough->at(0)});
            status = driver.Status(*wizard);
        } else {
            status = application.exec();
        }
    }

    ui::Install(nullptr);
    return status;
}
