#pragma once
#include <cstdint>
#include <string>
#include <string_view>

// A text collected piece by piece. The process-wide instance (Report()) is the conversion result
// report; private instances assemble long texts. Spare room grows by at least BufferSize bytes and
// geometrically beyond, so appending stays linear however small the step.
class cFastAddStringEx {
public:
    static constexpr std::int32_t DefaultBufferSize = 128;

    // The result report, created empty on first use.
    static cFastAddStringEx& Report();

    const std::string& Text() const { return text_; }
    // Replaces the collected text; BufferSize stays.
    void Text(std::string_view text);

    std::int32_t BufferSize() const { return bufferSize_; }
    // 0 or less stores the default of 128.
    void BufferSize(std::int32_t size) { bufferSize_ = size > 0 ? size : DefaultBufferSize; }

    void Append(std::string_view text);
    // The text and CR LF.
    void AppendLine(std::string_view text);
    // Empties the text and restores the default BufferSize.
    void Clear();

private:
    std::string text_;
    std::int32_t bufferSize_ = DefaultBufferSize;
};
