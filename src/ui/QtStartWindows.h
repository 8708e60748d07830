#pragma once
#include <functional>
#include <memory>

#include "framework/IStartWindows.h"

class QWidget;

// The windows the start procedure opens, on Qt: the wizard on the program's own folder, or the
// developer test window, which lives in a layer above this one and is handed in by the program.
class QtStartWindows : public IStartWindows {
public:
    explicit QtStartWindows(std::function<std::unique_ptr<QWidget>()> convertTest = {});
    ~QtStartWindows() override;

    void ShowConvertWizard() override;
    void ShowConvertTest() override;

    // The window opened, or nullptr.
    QWidget* Window() const { return window_.get(); }

private:
    std::function<std::unique_ptr<QWidget>()> convertTest_;
    std::unique_ptr<QWidget> window_;
};
