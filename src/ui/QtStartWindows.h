#pragma once
#include <memory>

#include "framework/IStartWindows.h"

class QWidget;

// The windows the start procedure opens, on Qt: the wizard on the program's own folder. The
// developer test window is not part of this build yet; asking for it says so on the standard
// output and opens nothing.
class QtStartWindows : public IStartWindows {
public:
    QtStartWindows();
    ~QtStartWindows() override;

    void ShowConvertWizard() override;
    void ShowConvertTest() override;

    // The window opened, or nullptr.
    QWidget* Window() const { return window_.get(); }

private:
    std::unique_ptr<QWidget> window_;
};
