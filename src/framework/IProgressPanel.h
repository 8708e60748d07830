#pragma once
#include <cstddef>
#include <cstdint>
#include <string>

// One panel of the progress window as the progress object sees it: a line of text with a text
// colour, or a bar with a fill level. The window layer implements it; tests record the calls.
class IProgressPanel {
public:
    virtual ~IProgressPanel() = default;

    virtual void SetCaption(const std::string& text) = 0;
    // A line naming a file, shortened as cProcessProgress::CompactPath does to fit
    // maxWithTerminator bytes. Shortened here at once; a panel that paints less often than it is
    // told may keep the text and shorten it when it shows it.
    virtual void SetPathCaption(const std::string& text, std::size_t maxWithTerminator);
    // An OLE colour: 255 is red, 0x80000008 the system's window-text colour.
    virtual void SetForeColor(std::uint32_t oleColor) = 0;
    // Percent from 0 to 100; the primary bar passes an unrounded quotient, the panel rounds.
    virtual void SetFillLevel(double percent) = 0;
};

namespace OleColor {
inline constexpr std::uint32_t Red = 255;
inline constexpr std::uint32_t WindowText = 0x80000008u;
}  // namespace OleColor
