#include "ui/QtStartWindows.h"

#include <iostream>

#include "framework/mCommon.h"
#include "ui/fConvertWizardEx.h"

QtStartWindows::QtStartWindows() = default;
QtStartWindows::~QtStartWindows() = default;

void QtStartWindows::ShowConvertWizard() {
    window_ = std::make_unique<fConvertWizardEx>(WizardEnvironment::System(mCommon::DebugMode, mCommon::ShowOptions));
    window_->show();
}

void QtStartWindows::ShowConvertTest() {
    std::cout << "開発者用テスト画面を開きます（画面はまだ組み込まれていません）。" << std::endl;
}
