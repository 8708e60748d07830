#pragma once
#include <cstdint>
#include <string>

#include "framework/IProgressPanel.h"

namespace bench {

// A panel that only takes what it is shown, as a window that is not repainted meanwhile.
struct QuietPanel : IProgressPanel {
    std::string caption;
    double level = 0;
    void SetCaption(const std::string& text) override { caption = text; }
    void SetForeColor(std::uint32_t) override {}
    void SetFillLevel(double percent) override { level = percent; }
};

}  // namespace bench
