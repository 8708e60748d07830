#include "ui/cConvertProcess.h"

#include "platform/ui/IUserInterface.h"
#include "support/ProgramTitle.h"

void cConvertProcess::AbortClick() {
    if (aborting_ || locked_) return;
    // Yes/No with No as the default, question icon.
    if (ui::MsgBox("データコンバートを中止しますか？", 4 + 32 + 256, ProgramTitle) != ui::Answer::Yes) return;
    // Set first: the owner lets pending events run, where a second click must ask nothing.
    aborting_ = true;
    if (ownerAbort_) ownerAbort_();
}

bool cConvertProcess::QueryClose(bool fromUser) {
    if (!fromUser) return true;
    AbortClick();
    return false;
}
