#pragma once
#include "framework/IIntervalTimer.h"
#include "framework/IProgressPanel.h"

class cConvertProcess;

// A shown progress window, as the window that runs a conversion sees it: six panels and a timer
// to bind to the run's progress object, and the window's abort rules. Destroying it hides the
// window, lets pending events run and unloads it; nothing bound to it may be used afterwards.
class IConvertProcessWindow {
public:
    virtual ~IConvertProcessWindow() = default;

    virtual IProgressPanel& PrimaryMessage() = 0;
    virtual IProgressPanel& PrimaryProgress() = 0;
    virtual IProgressPanel& SecondaryMessage() = 0;
    virtual IProgressPanel& SecondaryDescription() = 0;
    virtual IProgressPanel& SecondaryProgress() = 0;
    virtual IProgressPanel& ProcessTimer() = 0;
    virtual IIntervalTimer& IntervalTimer() = 0;
    virtual cConvertProcess& Process() = 0;
};
