#pragma once
#include <QDialog>
#include <functional>

#include "ui/IConvertProcessWindow.h"
#include "ui/QtIntervalTimer.h"
#include "ui/cConvertProcess.h"

class QPushButton;
class QtProgressPanel;

// The progress window of a run: the overall step with its bar, the current item with its bar and
// a description line, the elapsed time, and the abort button, disabled once a click can no longer
// stop the run. The close box and Escape ask as the abort button does and never close it; the
// window that runs the conversion unloads it.
class fConvertProcessEx : public QDialog, public IConvertProcessWindow {
    Q_OBJECT

public:
    // Shows the window for a run, owned by the owner window; an abort the user confirms calls
    // ownerAbort.
    static std::unique_ptr<fConvertProcessEx> ShowProgress(QWidget* owner, std::function<void()> ownerAbort);

    fConvertProcessEx(QWidget* owner, std::function<void()> ownerAbort);
    // Hides the window and lets pending events run before it goes.
    ~fConvertProcessEx() override;

    IProgressPanel& PrimaryMessage() override;
    IProgressPanel& PrimaryProgress() override;
    IProgressPanel& SecondaryMessage() override;
    IProgressPanel& SecondaryDescription() override;
    IProgressPanel& SecondaryProgress() override;
    IProgressPanel& ProcessTimer() override;
    IIntervalTimer& IntervalTimer() override { return timer_; }
    cConvertProcess& Process() override { return process_; }

    QPushButton* AbortButton() const { return cmdAbort_; }

    void reject() override;

protected:
    void closeEvent(QCloseEvent* event) override;

private:
    cConvertProcess process_;
    QtIntervalTimer timer_;
    QtProgressPanel* pnlPrimaryMessage_;
    QtProgressPanel* pnlPrimaryProgress_;
    QtProgressPanel* pnlSecondaryMessage_;
    QtProgressPanel* pnlSecondaryProgress_;
    QtProgressPanel* pnlSecondaryDescription_;
    QtProgressPanel* pnlProcessTimer_;
    QPushButton* cmdAbort_;
};
