#pragma once
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

// What library code needs of the user: it never opens a window itself, but asks the installed
// user interface (Qt in the program, a fake in tests), so every run can be driven headless.
namespace ui {

// A window of the installed user interface; 0 means none (the interface picks the active one).
using WindowHandle = std::uintptr_t;

// Values as the runtime's message box constants.
enum class Icon { None = 0, Critical = 16, Question = 32, Exclamation = 48, Information = 64 };
enum class Buttons { OkOnly = 0, OkCancel = 1, AbortRetryIgnore = 2, YesNoCancel = 3, YesNo = 4, RetryCancel = 5 };
enum class Answer { Ok = 1, Cancel = 2, Abort = 3, Retry = 4, Ignore = 5, Yes = 6, No = 7 };

struct MessageBoxRequest {
    std::string text;
    std::string title;
    Icon icon = Icon::None;
    Buttons buttons = Buttons::OkOnly;
    int defaultButton = 1;  // 1 to 3, counted from the left
    WindowHandle owner = 0;
};

struct FolderDialogRequest {
    WindowHandle owner = 0;
    std::string caption;      // window title; empty leaves the interface's own
    std::string instruction;  // text shown above the folder tree
    std::string root;         // top of the tree; empty: the whole file system
    std::string start;        // folder selected when the dialog opens
};

class IUserInterface {
public:
    virtual ~IUserInterface() = default;
    virtual Answer MessageBox(const MessageBoxRequest& request) = 0;
    // The chosen folder, or nothing when the user cancelled.
    virtual std::optional<std::string> BrowseForFolder(const FolderDialogRequest& request) = 0;
    // Lets the window system process pending events (clicks on an abort button, timers).
    virtual void PumpEvents() = 0;
    // Draws the user's attention to a window that is not active.
    virtual void FlashWindow(WindowHandle window) = 0;
};

// The answers of a button set, from the left.
std::vector<Answer> ButtonAnswers(Buttons buttons);
// The answer of the default button (the first when the number is out of range).
Answer DefaultAnswer(const MessageBoxRequest& request);
// Whether the folder dialog's OK button takes this selection: a folder of the file system. (Items
// without a file-system path, such as a bare drive name, had no place here.)
bool FolderDialogAccepts(const std::string& path);

// The runtime's MsgBox on the installed interface: `style` is the sum of a button set (0 to 5),
// an icon (16, 32, 48, 64) and a default button (0, 256 or 512 for the first, second or third).
Answer MsgBox(const std::string& prompt, int style = 0, const std::string& title = {});

// The installed interface. Until one is installed, a headless one answers every message box with
// its default button and cancels every folder dialog.
IUserInterface& Current();
// Installs an interface (not owned); nullptr restores the headless one.
void Install(IUserInterface* ui);

}  // namespace ui
