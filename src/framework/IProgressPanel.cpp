#include "framework/IProgressPanel.h"

#include "framework/cProcessProgress.h"

void IProgressPanel::SetPathCaption(const std::string& text, std::size_t maxWithTerminator) {
    // A text that fits is shown as it is, without building a copy.
    if (text.size() + 1 <= maxWithTerminator) SetCaption(text);
    else SetCaption(cProcessProgress::CompactPath(text, maxWithTerminator));
}
