#pragma once
#include <initializer_list>

class QWidget;

// A window busy with work on its own thread: the given parts are disabled while it is busy, and
// the wait cursor is shown once however deeply the busy calls nest; when the work ends the window
// comes to the front.
class BusyState {
public:
    void Set(QWidget& window, std::initializer_list<QWidget*> parts, bool busy);

private:
    int depth_ = 0;
};
