#pragma once
#include <functional>

// The rules of the progress window: its abort button and close box ask once whether to stop the
// run (a click while the question stands asks nothing more) and, on Yes, call the owner's Abort;
// the close box never closes the window. Once the run has passed the point where stopping changes
// nothing, the owner locks the abort, and both ask nothing.
class cConvertProcess {
public:
    explicit cConvertProcess(std::function<void()> ownerAbort) : ownerAbort_(std::move(ownerAbort)) {}

    void AbortClick();
    // A close request; fromUser is true for the close box and the system menu. Answers whether
    // the window may close: only a close from code does.
    bool QueryClose(bool fromUser);
    // No abort is asked for or passed on from now on.
    void LockAbort() { locked_ = true; }

    bool Aborting() const { return aborting_; }
    bool AbortLocked() const { return locked_; }

private:
    std::function<void()> ownerAbort_;
    bool asking_ = false;
    bool aborting_ = false;
    bool locked_ = false;
};
