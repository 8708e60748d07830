/*
 * Reads the command-line pieces, letter case ignored, into the process-wide switches, then either
 * hands the start to the updater or opens one window. The updater gets its fixed options and,
 * under "/re:", this program's arguments joined back into one text. An argument that marks a start
 * after an update keeps the updater from being started again, so the two do not start each other
 * without end. Help and the option display end the start before any other check, and the updater
 * is tried before the second-instance check.
 */
#include "framework/mCommon.h"

#include "platform/vb/Strings.h"
#include "platform/vb/VbError.h"
#include "support/mShlwPath.h"

namespace mCommon {

bool DebugMode = false;
bool ShowOptions = false;
bool TestMode = false;

namespace {

constexpr const char* FileDescription = "tavik-vornel(Tessaran売買版)Ver.7用コンバートプログラム";
constexpr const char* UpdatePath = "tavikvornel/soft/b7/ts";

const char* const UsageText =
    "実行ファイル名 <argument> <argument>\r\n"
    "\r\n"
    "argument list\r\n"
    " -option : オプション選択を強制的に表示させる\r\n"
    " -debug : 出力するログレベルをデバッグレベルにする";

// The command line as typed, without its leading blanks: empty pieces before the first
// non-empty one are dropped, later ones keep their space.
std::string RerunText(const std::vector<std::string>& arguments) {
    std::string text;
    // Example: {"", "-debug", "", "x"} gives "-debug", then "-debug " and then "-debug  x".
    for (const auto& piece : arguments) text = text.empty() ? piece : text + " " + piece;
    return text;
}

}  // namespace

std::vector<std::string> UpdateCommandOptions(const std::string& executableName) {
    return {"/cm:-c", std::string("/ap:") + FileDescription, "/ex:" + executableName, std::string("/us:") + UpdatePath};
}

std::string UpdateCommandArguments(const std::string& executableName) {
    return std::string(" /cm:-c") + " /ap:\"" + FileDescription + "\"" + " /ex:" + executableName + " /us:" + UpdatePath;
}

std::vector<std::string> UpdaterCommand(const std::string& updaterPath, const std::string& executableName,
                                        const std::vector<std::string>& arguments) {
    std::vector<std::string> command{updaterPath};
    for (auto& option : UpdateCommandOptions(executableName)) command.push_back(std::move(option));
    const std::string rerun = RerunText(arguments);
    // With no arguments, or only empty ones, no "/re:" piece is passed.
    if (!rerun.empty()) command.push_back("/re:" + rerun);
    return command;
}

bool RunUpdater(const std::vector<std::string>& arguments, IStartEnvironment& environment) {
    try {
        const std::string updater = AddBackslash(environment.ProgramFolder()) + UpdaterFileName;
        // No updater installed: false, and Main starts the program as usual.
        if (!environment.FileExists(updater)) return false;
        environment.StartDetached(UpdaterCommand(updater, environment.ExecutableName(), arguments));
        return true;
    } catch (const vb::VbError& e) {
        // An error while looking for or starting the updater is shown with its number, and the
        // start goes on as if no updater were installed.
        environment.ShowMessage(std::to_string(e.Number()) + "\r\n" + e.Description(), IStartEnvironment::Icon::None);
        return false;
    }
}

bool Main(const std::vector<std::string>& arguments, IStartEnvironment& environment, IStartWindows& windows) {
    bool returnedFromUpdater = false;
    // Every piece is read in order; "-help" and "-aztug4067" end the start at once, keeping the
    // switches that earlier pieces already set.
    for (const auto& piece : arguments) {
        const std::string argument = vb::LCase(piece);
        if (argument == "-debug") {
            DebugMode = true;
        } else if (argument == "-option") {
            ShowOptions = true;
        } else if (argument == "-help") {
            environment.ShowMessage(UsageText, IStartEnvironment::Icon::Information);
            return false;
        } else if (argument == "-anqn6735") {
            TestMode = true;
        } else if (argument == "-aztug4067") {
            environment.ShowMessage(UpdateCommandArguments(environment.ExecutableName()),
                                    IStartEnvironment::Icon::Information);
            return false;
        } else if (argument == "succeed-update." || argument == "unidentified-update.") {
            returnedFromUpdater = true;
        }
    }
    // A started updater ends this run before the second-instance check.
    if (!returnedFromUpdater && RunUpdater(arguments, environment)) return false;
    if (environment.AnotherInstanceRunning()) {
        environment.ShowMessage("２重起動は出来ません。", IStartEnvironment::Icon::Exclamation);
        return false;
    }
    // Without the lock a second start would run beside this one unseen.
    if (const std::string problem = environment.LockProblem(); !problem.empty()) {
        environment.ShowMessage(problem + "\r\n２重起動を防げないため、起動できません。", IStartEnvironment::Icon::Exclamation);
        return false;
    }
    if (TestMode)
        windows.ShowConvertTest();
    else
        windows.ShowConvertWizard();
    return true;
}

}  // namespace mCommon
