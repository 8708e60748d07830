#pragma once
#include <cstdint>
#include <string>

#include "platform/os/Process.h"
#include "platform/ui/IUserInterface.h"

// Runs the shell's action on a file or folder. "open", "edit", "explore" and the default action
// open the file with the desktop's default program, or start it when it is a program (with the
// parameters split at blanks, double quotes grouping; no shell sees them); "print" and
// "properties" have no handler on this desktop. Failures answer -1 with a Japanese text in
// `ErrorMessage`; nothing is shown and nothing is raised.
class cShellExecuteEx {
public:
    static constexpr std::int32_t SW_SHOWNORMAL = 1;
    static constexpr std::int32_t DefaultMask = 1100;  // invoke id list, keep process, no UI

    ui::WindowHandle hWnd() const { return hWnd_; }
    void hWnd(ui::WindowHandle value) { hWnd_ = value; }
    std::int32_t Operation() const { return operation_; }
    void Operation(std::int32_t value) { operation_ = value; }
    // The verb of `Operation`: 0 "edit", 1 "explore", 2 "open", 3 "print", 4 "properties",
    // 5 "" (the default action), any other "open".
    std::string OperationString() const { return VerbName(operation_); }
    const std::string& PathFolder() const { return pathFolder_; }
    void PathFolder(const std::string& value) { pathFolder_ = value; }
    const std::string& Parameter() const { return parameter_; }
    void Parameter(const std::string& value) { parameter_ = value; }
    std::int32_t ShowCommand() const { return showCommand_; }
    void ShowCommand(std::int32_t value) { showCommand_ = value; }
    std::int32_t MaskCommand() const { return maskCommand_; }
    void MaskCommand(std::int32_t value) { maskCommand_ = value; }
    const std::string& ErrorMessage() const { return errorMessage_; }
    // The started program's process id; 0 when none was started or the last call failed.
    std::int32_t hProcess() const { return hProcess_; }

    // Each argument equal to its unset value (0, 2, "", "", 1, 1100) takes the property instead.
    // 0 on success, -1 on failure.
    std::int32_t Execute(ui::WindowHandle owner = 0, std::int32_t verb = 2, const std::string& path = {},
                         const std::string& parameters = {}, std::int32_t show = SW_SHOWNORMAL,
                         std::int32_t mask = DefaultMask);
    // Waits for the process (0: `hProcess`) started by the last Execute: a time-out of -1 waits
    // until it ends; any other waits in slices of that length, letting the window system process
    // pending events before each.
    void Wait(std::int32_t process = 0, std::int32_t milliseconds = -1);

private:
    static std::string VerbName(std::int32_t verb);
    std::int32_t fail(int shellCode);

    ui::WindowHandle hWnd_ = 0;
    std::int32_t operation_ = 2;
    std::string pathFolder_;
    std::string parameter_;
    std::int32_t showCommand_ = SW_SHOWNORMAL;
    std::int32_t maskCommand_ = DefaultMask;
    std::string errorMessage_;
    std::int32_t hProcess_ = 0;
    os::ChildProcess process_;
};
