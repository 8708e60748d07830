// The program: reads its command line and opens the wizard or the developer test window.
#include <QApplication>
#include <iostream>
#include <string>
#include <vector>

#include "ConsoleUserInterface.h"
#include "dbconvert/masters/cB13DbConvertCore.h"
#include "fileconvert/folders/cB13FileConvertCore.h"
#include "framework/cConverterServices.h"
#include "framework/cSystemStartEnvironment.h"
#include "framework/mCommon.h"
#include "ui/QtStartWindows.h"
#include "ui/QtUserInterface.h"

int main(int argc, char** argv) {
    QApplication application(argc, argv);
    QtUserInterface userInterface;
    ConsoleUserInterface console(std::cerr);
    const bool headless = QApplication::platformName() == QStringLiteral("offscreen");
    ui::Install(headless ? static_cast<ui::IUserInterface*>(&console) : &userInterface);
    SetConverterServices(std::make_shared<cConverterServices>(
        [] { return std::make_unique<cB13DbConvertCore>(); }, [] { return std::make_unique<cB13FileConvertCore>(); }));

    const std::vector<std::string> arguments(argv + 1, argv + argc);
    cSystemStartEnvironment environment;
    QtStartWindows windows;
    int status = 0;
    // The program lives as long as the window it opened.
    if (mCommon::Main(arguments, environment, windows) && windows.Window()) status = application.exec();

    ui::Install(nullptr);
    return status;
}
