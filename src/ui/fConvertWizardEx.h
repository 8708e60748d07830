#pragma once
#include <QWidget>
#include <array>
#include <functional>
#include <memory>

#include "ui/BusyState.h"
#include "ui/cConvertWizard.h"

class QCheckBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class QStackedWidget;

// The conversion wizard, the program's main window: a banner, six pages (start, source folder,
// login, options, confirmation, result) and Back, Next and Cancel below them. Every rule lives in
// cConvertWizard; this window shows its state and passes the user's input on.
class fConvertWizardEx : public QWidget, public IConvertWizardView {
    Q_OBJECT

public:
    // Loads the wizard: sets up the run log, applies the build settings and shows page 1.
    explicit fConvertWizardEx(WizardEnvironment environment, QWidget* parent = nullptr);
    ~fConvertWizardEx() override;

    cConvertWizard& Wizard() { return *wizard_; }

    // IConvertWizardView
    ui::WindowHandle Handle() const override;
    void Refresh() override;
    void SetBusy(bool busy) override;
    void SetFocus(WizardControl control) override;
    bool SearchSource(const std::string& folder, std::shared_ptr<cGroupItems>& inventory) override;
    std::unique_ptr<IConvertProcessWindow> ShowProgress(std::function<void()> ownerAbort) override;

    // The controls, for tests that click through the window.
    QPushButton* PreviousButton() const { return cmdPrevious_; }
    QPushButton* NextButton() const { return cmdNext_; }
    QPushButton* CancelButton() const { return cmdCancel_; }
    QPushButton* OldFolderButton() const { return cmdOldFolder_; }
    QPushButton* OutLogButton() const { return cmdOutLog_; }
    QLineEdit* OldFolderBox() const { return txtOldFolder_; }
    QLineEdit* LoginBox() const { return txtLogin_; }
    QLineEdit* PasswordBox() const { return txtPassword_; }
    QCheckBox* AllConversionBox() const { return chkAllConversion_; }
    QCheckBox* OverridesBox() const { return chkOverrides_; }
    QCheckBox* ConversionBox(int i) const { return chkConversion_.at(i); }
    QCheckBox* ExclusionBox(int i) const { return chkExclusion_.at(i); }
    QLabel* DescriptionPanel(int i) const { return pnlDescription_.at(i); }
    QPlainTextEdit* ReadyBox() const { return txtConversionReady_; }
    QPlainTextEdit* ResultBox() const { return txtConversionResult_; }
    int CurrentPage() const;
    // Whether the window has unloaded (its close was let through).
    bool Unloaded() const { return unloaded_; }

protected:
    void closeEvent(QCloseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

private:
    QWidget* Page(int page);
    void Build();
    // Runs a handler; an error it raises is shown instead of tearing the window down.
    void Guard(const std::function<void()>& handler);
    // Runs the handler of a button whose work takes the page for a while (a navigation button, the
    // folder button) and puts the focus back where the user expects it.
    void Navigate(QPushButton* pressed, const std::function<void()>& handler);
    // The button that Enter presses: Next, or the end button on the result page.
    QPushButton* ForwardButton() const;
    void CloseFromCode();

    std::unique_ptr<cConvertWizard> wizard_;
    bool closingFromCode_ = false;
    bool unloaded_ = false;
    bool refreshing_ = false;
    bool focusPlaced_ = false;  // the wizard put the focus in a box during the current handler
    BusyState busy_;

    QWidget* content_ = nullptr;
    QLabel* picture2_ = nullptr;
    QStackedWidget* tabs_ = nullptr;
    std::array<QLabel*, 7> pnlDescription_{};
    QLabel* productPicture_ = nullptr;
    QLabel* labOldFolder_ = nullptr;
    QLineEdit* txtOldFolder_ = nullptr;
    QPushButton* cmdOldFolder_ = nullptr;
    QLabel* labFilesCount_ = nullptr;
    QLabel* labNeedSpace_ = nullptr;
    QLabel* labFreeSpace_ = nullptr;
    QLineEdit* txtLogin_ = nullptr;
    QLineEdit* txtPassword_ = nullptr;
    QCheckBox* chkAllConversion_ = nullptr;
    QCheckBox* chkOverrides_ = nullptr;
    QGroupBox* frame_ = nullptr;
    std::array<QCheckBox*, 4> chkConversion_{};
    std::array<QCheckBox*, 4> chkExclusion_{};
    QPlainTextEdit* txtConversionReady_ = nullptr;
    QPlainTextEdit* txtConversionResult_ = nullptr;
    QPushButton* cmdOutLog_ = nullptr;
    QPushButton* cmdPrevious_ = nullptr;
    QPushButton* cmdNext_ = nullptr;
    QPushButton* cmdCancel_ = nullptr;
};
