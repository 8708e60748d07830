#pragma once
#include <string>
#include <vector>

#include "framework/IStartEnvironment.h"
#include "framework/IStartWindows.h"

// The program's start procedure: reads the command line into the process-wide switches, hands
// control to the updater when one is installed, refuses a second instance (and a start that cannot
// take the lock against one), and opens the wizard or the developer test window.
namespace mCommon {

// Set only by the start procedure.
extern bool DebugMode;    // "-debug": the run log is written at DEBUG level
extern bool ShowOptions;  // "-option": the options page is offered on a first conversion too
extern bool TestMode;     // "-anqn6735": the test window opens instead of the wizard

// The file name of the updater beside the program.
inline constexpr const char* UpdaterFileName = "Quorvat.exe";

// True when a window was opened and the program lives on; false when it is to end now.
// arguments are the command-line pieces after the program's own path.
bool Main(const std::vector<std::string>& arguments, IStartEnvironment& environment, IStartWindows& windows);

// The updater's options and values, in their order, each option joined to its value.
std::vector<std::string> UpdateCommandOptions(const std::string& executableName);
// The same options as one text for display, each after a space, the description quoted.
std::string UpdateCommandArguments(const std::string& executableName);
// The argument vector that starts the updater: its path, the options, and "/re:" with this
// program's own arguments when there are any. Each piece stays one argument, so nothing a user
// typed can become an option of its own.
std::vector<std::string> UpdaterCommand(const std::string& updaterPath, const std::string& executableName,
                                        const std::vector<std::string>& arguments);
// Starts the updater when one is installed; true when it was started and the program is to end.
bool RunUpdater(const std::vector<std::string>& arguments, IStartEnvironment& environment);

}  // namespace mCommon
