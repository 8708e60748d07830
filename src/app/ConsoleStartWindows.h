#pragma once
#include <ostream>

#include "framework/IStartWindows.h"

// Stands in for the wizard and the test window until they are built: says which window the start
// procedure opens.
class ConsoleStartWindows : public IStartWindows {
public:
    explicit ConsoleStartWindows(std::ostream& out) : out_(out) {}

    void ShowConvertWizard() override;
    void ShowConvertTest() override;

private:
    std::ostream& out_;
};
