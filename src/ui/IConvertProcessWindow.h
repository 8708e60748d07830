#pragma once
#include <memory>

#include "framework/IIntervalTimer.h"
#include "framework/IProgressPanel.h"
#include "framework/cProcessProgress.h"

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

// A new progress object shown on the window's six panels and driven by its timer; it must be
// released before the window goes.
inline std::shared_ptr<cProcessProgress> BindProgress(IConvertProcessWindow& window) {
    auto progress = std::make_shared<cProcessProgress>();
    progress->PrimaryMessage(&window.PrimaryMessage());
    progress->PrimaryProgress(&window.PrimaryProgress());
    progress->SecondaryMessage(&window.SecondaryMessage());
    progress->SecondaryDescription(&window.SecondaryDescription());
    progress->SecondaryProgress(&window.SecondaryProgress());
    progress->ProcessTimer(&window.ProcessTimer());
    progress->IntervalTimer(&window.IntervalTimer());
    return progress;
}
