#include "ui/cConvertProcess.h"

#include "platform/ui/IUserInterface.h"
#include "support/ProgramTitle.h"

void cConvertProcess::AbortClick() {
    // A click that arrives while the question stands is the same request.
    if (asking_ || aborting_ || locked_) return;
    asking_ = true;
    // Yes/No with No as the default, question icon.
    const ui::Answer answer = ui::MsgBox("データコンバートを中止しますか？", 4 + 32 + 256, ProgramTitle);
    asking_ = false;
    if (answer != ui::Answer::Yes) return;
    // Set and shown first: the owner lets pending events run, where a second click must ask nothing.
    aborting_ = true;
    if (canAbortChanged_) canAbortChanged_();
    if (ownerAbort_) ownerAbort_();
}

void cConvertProcess::LockAbort() {
    const bool could = CanAbort();
    locked_ = true;
    if (could && canAbortChanged_) canAbortChanged_();
}

bool cConvertProcess::QueryClose(bool fromUser) {
    if (!fromUser) return true;
    AbortClick();
    return false;
}
