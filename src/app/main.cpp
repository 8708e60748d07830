// The program: reads its command line and opens the wizard or the developer test window.
#include <iostream>
#include <string>
#include <vector>

#include "ConsoleStartWindows.h"
#include "ConsoleUserInterface.h"
#include "dbconvert/masters/cB13DbConvertCore.h"
#include "fileconvert/folders/cB13FileConvertCore.h"
#include "framework/cConverterServices.h"
#include "framework/cSystemStartEnvironment.h"
#include "framework/mCommon.h"

int main(int argc, char** argv) {
    ConsoleUserInterface console(std::cerr);
    ui::Install(&console);
    SetConverterServices(std::make_shared<cConverterServices>(
        [] { return std::make_unique<cB13DbConvertCore>(); }, [] { return std::make_unique<cB13FileConvertCore>(); }));

    const std::vector<std::string> arguments(argv + 1, argv + argc);
    cSystemStartEnvironment environment;
    ConsoleStartWindows windows(std::cout);
    mCommon::Main(arguments, environment, windows);

    ui::Install(nullptr);
    return 0;
}
