#pragma once

// The two windows the start procedure may open, shown without blocking; the program lives as
// long as the window. The window layer implements them.
class IStartWindows {
public:
    virtual ~IStartWindows() = default;

    // The conversion wizard.
    virtual void ShowConvertWizard() = 0;
    // The developer test window.
    virtual void ShowConvertTest() = 0;
};
