// The program: reads its command line and opens the wizard or the developer test window.
#include <iostream>
#include <string>
#include <vector>

#include "ConsoleStartWindows.h"
#include "ConsoleUserInterface.h"
#include "framework/cConverterServices.h"
#include "framework/cSystemStartEnvironment.h"
#include "framework/mCommon.h"

int main(int argc, char** argv) {
    ConsoleUserInterface console(std::cerr);
    ui::Install(&console);
    // The conversion cores join the services as they are built.
    SetConverterServices(std::make_shared<cConverterServices>(nullptr, nullptr));

    const std::vector<std::string> arguments(argv + 1, argv + argc);
    cSystemStartEnvironment environment;
    ConsoleStartWindows windows(std::cout);
    mCommon::Main(arguments, environment, windows);

    ui::Install(nullptr);
    return 0;
}
