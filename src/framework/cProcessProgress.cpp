#include "framework/cProcessProgress.h"

#include <limits>
#include <vector>

#include "platform/text/Cp932.h"
#include "platform/ui/IUserInterface.h"
#include "platform/vb/VbError.h"
#include "support/cStopWatch.h"
#include "support/mShlwPath.h"

namespace {

constexpr int TickInterval = 1000;
constexpr std::size_t DescriptionLimit = 80;  // characters including the terminating zero

std::int16_t ToInt16(std::int32_t value) {
    if (value < std::numeric_limits<std::int16_t>::min() || value > std::numeric_limits<std::int16_t>::max())
        vb::Raise(vb::err::Overflow);
    return static_cast<std::int16_t>(value);
}

// A character of the path with its width in CP932 bytes.
struct Char {
    std::string_view text;
    std::size_t bytes;
};

std::vector<Char> SplitChars(std::string_view s) {
    std::vector<Char> out;
    for (std::size_t i = 0; i < s.size();) {
        const auto lead = static_cast<unsigned char>(s[i]);
        std::size_t n = lead < 0x80 ? 1 : lead >= 0xF0 ? 4 : lead >= 0xE0 ? 3 : lead >= 0xC0 ? 2 : 1;
        if (i + n > s.size()) n = s.size() - i;
        const auto piece = s.substr(i, n);
        out.push_back({piece, text::AnsiLength(piece)});
        i += n;
    }
    return out;
}

bool IsSeparator(std::string_view c) { return c == "/" || c == "\\" || c == ":"; }

// The leading characters of chars[from..] that fit in the given number of bytes; a double-byte
// character is never cut in half.
std::string TakeBytes(const std::vector<Char>& chars, std::size_t from, std::size_t bytes) {
    std::string out;
    for (std::size_t i = from; i < chars.size() && chars[i].bytes <= bytes; ++i) {
        out += chars[i].text;
        bytes -= chars[i].bytes;
    }
    return out;
}

}  // namespace

cProcessProgress::cProcessProgress() : stopWatch_(std::make_unique<cStopWatch>()) {}

cProcessProgress::~cProcessProgress() { Unbind(); }

void cProcessProgress::Unbind() {
    if (intervalTimer_) {
        intervalTimer_->SetEnabled(false);
        intervalTimer_->SetTickHandler({});
    }
    intervalTimer_ = nullptr;
    primaryMessage_ = primaryProgress_ = secondaryMessage_ = nullptr;
    secondaryDescription_ = secondaryProgress_ = processTimer_ = nullptr;
}

void cProcessProgress::IntervalTimer(IIntervalTimer* timer) {
    if (intervalTimer_) intervalTimer_->SetTickHandler({});
    intervalTimer_ = timer;
    if (!timer) return;
    timer->SetTickHandler([this] { OnTick(); });
    timer->SetInterval(TickInterval);
    timer->SetEnabled(true);
}

void cProcessProgress::PrimaryMax(std::int32_t value) { primaryMax_ = ToInt16(value); }

void cProcessProgress::BeginPrimary(const std::string& message) {
    ui::Current().PumpEvents();
    stepCount_ = 0;
    if (primaryMessage_) {
        primaryMessage_->SetCaption(message);
        primaryText_ = message;
        primaryMessage_->SetForeColor(OleColor::WindowText);
    }
    if (primaryProgress_) primaryProgress_->SetFillLevel(0);
    stopWatch_->StartNew();
}

void cProcessProgress::UpdatePrimary(const std::string& message) {
    ui::Current().PumpEvents();
    if (primaryMessage_) primaryMessage_->SetCaption(message.empty() ? primaryText_ : message);
}

void cProcessProgress::StepPrimary() {
    ui::Current().PumpEvents();
    if (!primaryProgress_ || primaryMax_ <= 0) return;
    stepCount_ = ToInt16(stepCount_ + 1);
    const double percent = static_cast<double>(stepCount_) / primaryMax_ * 100;
    primaryProgress_->SetFillLevel(percent > 100 ? 100 : percent);
}

void cProcessProgress::EndPrimary(const std::string& message, std::uint32_t oleColor) {
    if (primaryMessage_) {
        primaryMessage_->SetCaption(message);
        primaryText_.clear();
        primaryMessage_->SetForeColor(oleColor);
    }
    if (primaryProgress_) primaryProgress_->SetFillLevel(100);
}

void cProcessProgress::InterruptPrimary(const std::string& message) {
    if (!primaryMessage_) return;
    primaryMessage_->SetCaption(message);
    primaryText_.clear();
    primaryMessage_->SetForeColor(OleColor::Red);
}

void cProcessProgress::BeginSecondary(std::int16_t percent, const std::string& message) {
    ui::Current().PumpEvents();
    if (secondaryProgress_) secondaryProgress_->SetFillLevel(percent);
    if (secondaryMessage_) {
        secondaryMessage_->SetCaption(message);
        secondaryText_ = message;
    }
}

void cProcessProgress::UpdateSecondary(std::int16_t percent, const std::string& message) {
    ui::Current().PumpEvents();
    if (secondaryProgress_) secondaryProgress_->SetFillLevel(percent);
    if (secondaryMessage_) secondaryMessage_->SetCaption(message.empty() ? secondaryText_ : message);
}

void cProcessProgress::ShowDescription(const std::string& text) {
    if (secondaryDescription_) secondaryDescription_->SetPathCaption(text, DescriptionLimit);
}

void cProcessProgress::EndSecondary() {
    ui::Current().PumpEvents();
    if (secondaryProgress_) secondaryProgress_->SetFillLevel(100);
    secondaryText_.clear();
}

void cProcessProgress::OnTick() {
    intervalTimer_->SetEnabled(false);
    if (stopWatch_->IsRunning()) {
        stopWatch_->Stoped();
        if (processTimer_) processTimer_->SetCaption("経過時間：" + FromTimeInterval(stopWatch_->ElapsedMilliseconds()));
        stopWatch_->Start();
    }
    intervalTimer_->SetEnabled(true);
}

std::string cProcessProgress::CompactPath(std::string_view path, std::size_t maxWithTerminator) {
    const std::size_t max = maxWithTerminator;
    if (max < 2) return {};
    // No character takes more CP932 bytes than UTF-8 bytes, so a short text fits as it is.
    if (path.size() + 1 <= max) return std::string(path);
    const auto chars = SplitChars(path);
    std::size_t total = 0;
    for (const auto& c : chars) total += c.bytes;
    if (total + 1 <= max) return std::string(path);

    const auto dots = [](std::size_t room) { return std::string(room > 0 ? room - 1 : 0, '.'); };

    // The file name starts after the last separator that is followed by something else.
    std::size_t file = 0;
    for (std::size_t i = 0; i + 1 < chars.size(); ++i)
        if (IsSeparator(chars[i].text) && !IsSeparator(chars[i + 1].text)) file = i + 1;

    if (file == 0) {  // no folder part: cut the name at its end
        if (max <= 4) return dots(max);
        return TakeBytes(chars, 0, max - 4) + "...";
    }

    const std::size_t tail = file - 1;  // the separator before the file name
    std::size_t tailBytes = 0;
    for (std::size_t i = tail; i < chars.size(); ++i) tailBytes += chars[i].bytes;

    if (tailBytes + 1 + 3 > max) {  // even the file name alone is too long: cut it at its end
        if (max <= 4) return dots(max);
        std::string out = "..." + std::string(chars[tail].text);
        std::size_t room = max - 4;
        if (room <= 4) return out + dots(room);
        room -= 4;
        return out + TakeBytes(chars, file, room) + "...";
    }

    std::string out = TakeBytes(chars, 0, max - (tailBytes + 1) - 3) + "...";
    for (std::size_t i = tail; i < chars.size(); ++i) out += chars[i].text;
    return out;
}
