#pragma once
#include <string>

#include "support/cFastAddStringEx.h"
#include "support/cLogger2.h"

namespace testutil {

// For its lifetime the run log goes to the given file at DEBUG level, and the result report
// starts and ends empty.
class RunLogCapture {
public:
    explicit RunLogCapture(const std::string& path) {
        auto& log = cLogger2::Instance();
        log.OutputPath(path);
        log.AllowOutput(true);
        log.OutputLevel(0);
        cFastAddStringEx::Report().Clear();
    }
    ~RunLogCapture() {
        cLogger2::Instance().AllowOutput(false);
        cFastAddStringEx::Report().Clear();
    }
    RunLogCapture(const RunLogCapture&) = delete;
    RunLogCapture& operator=(const RunLogCapture&) = delete;
};

}  // namespace testutil
