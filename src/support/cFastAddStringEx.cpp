#include "support/cFastAddStringEx.h"

#include <algorithm>

cFastAddStringEx& cFastAddStringEx::Report() {
    static cFastAddStringEx report;
    return report;
}

void cFastAddStringEx::Text(std::string_view text) { text_.assign(text); }

void cFastAddStringEx::Append(std::string_view text) {
    const std::size_t needed = text_.size() + text.size();
    if (needed > text_.capacity())
        text_.reserve(std::max(needed + static_cast<std::size_t>(bufferSize_), text_.capacity() * 2));
    text_.append(text);
}

void cFastAddStringEx::AppendLine(std::string_view text) {
    Append(text);
    Append("\r\n");
}

void cFastAddStringEx::Clear() {
    text_.clear();
    text_.shrink_to_fit();
    bufferSize_ = DefaultBufferSize;
}
