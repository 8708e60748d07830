#pragma once
#include <functional>

// The rules of the progress window: its abort button and close box ask once whether to stop the
// run (a click while the question stands asks nothing more) and, on Yes, call the owner's Abort;
// the close box never closes the window. Once the run has passed the point where stopping changes
// nothing, the owner locks the abort, and both ask nothing.
class cConvertProcess {
public:
    // canAbortChanged is called each time CanAbort changes, for the window to show it.
    explicit cConvertProcess(std::function<void()> ownerAbort, std::function<void()> canAbortChanged = {})
        : ownerAbort_(std::move(ownerAbort)), canAbortChanged_(std::move(canAbortChanged)) {}

    void AbortClick();
    // A close request; fromUser is true for the close box and the system menu. Answers whether
    // the window may close: only a close from code does.
    bool QueryClose(bool fromUser);
    // No abort is asked for or passed on from now on.
    void LockAbort();

    // Whether a click can still stop the run: no abort is confirmed yet and none is locked out.
    bool CanAbort() const { return !aborting_ && !locked_; }

private:
    std::function<void()> ownerAbort_;
    std::function<void()> canAbortChanged_;
    bool asking_ = false;
    bool aborting_ = false;
    bool locked_ = false;
};
