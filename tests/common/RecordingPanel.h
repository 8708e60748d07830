#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "framework/IProgressPanel.h"

namespace testutil {

// Records what the progress object shows on one panel.
struct RecordingPanel : IProgressPanel {
    std::vector<std::string> captions;
    std::vector<double> levels;
    std::vector<std::uint32_t> colors;
    void SetCaption(const std::string& text) override { captions.push_back(text); }
    void SetForeColor(std::uint32_t c) override { colors.push_back(c); }
    void SetFillLevel(double percent) override { levels.push_back(percent); }
    std::string Caption() const { return captions.empty() ? "<untouched>" : captions.back(); }
};

}  // namespace testutil
