#include "ui/QtStartWindows.h"

#include <iostream>

#include "framework/mCommon.h"
#include "ui/fConvertWizardEx.h"

QtStartWindows::QtStartWindows(std::function<std::unique_ptr<QWidget>()> convertTest)
    : convertTest_(std::move(convertTest)) {}
QtStartWindows::~QtStartWindows() = default;

void QtStartWindows::ShowConvertWizard() {
    window_ = std::make_unique<fConvertWizardEx>(WizardEnvironment::System(mCommon::DebugMode, mCommon::ShowOptions));
    window_->show();
}

void QtStartWindows::ShowConvertTest() {
    if (!convertTest_) {
        std::cout << "開発者用テスト画面はこのビルドに含まれていません。" << std::endl;
        return;
    }
    window_ = convertTest_();
    window_->show();
}
