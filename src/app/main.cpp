// The program: reads its command line and opens the wizard or the developer test window.
#include <iostream>
#include <string>
#include <vector>

#include "ConsoleStartWindows.h"
#include "ConsoleUserInterface.h"
#include "dbconvert/masters/cB13DbConvertCore.h"
#include "framework/cConverterServices.h"
#include "framework/cSystemStartEnvironment.h"
#include "framework/mCommon.h"

int main(int argc, char** argv) {
    ConsoleUserInterface console(std::cerr);
    ui::Install(&console);
    // The file conversion core joins the services when it is built; until then the system-files,
    // mail and log parts fail with error 17.
    SetConverterServices(std::make_shared<cConverterServices>(
        [] { return std::make_unique<cB13DbConvertCore>(); }, nullptr));

    const std::vector<std::string> arguments(argv + 1, argv + argc);
    cSystemStartEnvironment environment;
    ConsoleStartWindows windows(std::cout);
    mCommon::Main(arguments, environment, windows);

    ui::Install(nullptr);
    return 0;
}
