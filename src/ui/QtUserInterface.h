#pragma once
#include <QElapsedTimer>

#include "platform/ui/IUserInterface.h"

class QWidget;

// The user interface of the program, on Qt Widgets. Message boxes and the folder dialog are
// modal to their owner (or the active window); the event pump processes pending events at most
// every 30 ms, so a call per row or field costs a clock read, not a repaint.
class QtUserInterface final : public ui::IUserInterface {
public:
    ui::Answer MessageBox(const ui::MessageBoxRequest& request) override;
    std::optional<std::string> BrowseForFolder(const ui::FolderDialogRequest& request) override;
    void PumpEvents() override;
    void FlashWindow(ui::WindowHandle window) override;

    static ui::WindowHandle HandleOf(QWidget* widget);
    // The widget of a handle, or nullptr for 0 and for a handle of no living widget.
    static QWidget* WidgetOf(ui::WindowHandle handle);

private:
    QElapsedTimer sincePump_;
};
