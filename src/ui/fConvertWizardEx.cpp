#include "ui/fConvertWizardEx.h"

#include <QApplication>
#include <QCheckBox>
#include <QCloseEvent>
#include <QGroupBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScreen>
#include <QStackedWidget>

#include "platform/ui/IUserInterface.h"
#include "platform/vb/VbError.h"
#include "support/ProgramTitle.h"
#include "ui/QtProgressPanel.h"
#include "ui/QtUserInterface.h"
#include "ui/WindowLayout.h"
#include "ui/WizardPictures.h"
#include "ui/fConvertProcessEx.h"
#include "ui/fSearchProcess.h"

using WindowLayout::Twips;

namespace {

QString Q(const std::string& text) { return QString::fromStdString(text); }

// Texts kept with CR LF line ends are shown with the toolkit's line ends.
QString Lines(const std::string& text) { return Q(text).remove(QLatin1Char('\r')); }

void SetText(QLineEdit* box, const std::string& text) {
    if (box->text() == Q(text)) return;
    const int cursor = box->cursorPosition();
    box->setText(Q(text));
    box->setCursorPosition(std::min<int>(cursor, box->text().size()));
}

void SetText(QPlainTextEdit* box, const std::string& text) {
    if (box->toPlainText() != Lines(text)) box->setPlainText(Lines(text));
}

void Show(QPushButton* button, const WizardButton& state) {
    button->setText(Q(state.caption));
    button->setVisible(state.visible);
    button->setEnabled(state.enabled);
}

// A box as wide as its place, or wider where its caption needs it: a caption is never cut.
void Place(QCheckBox* box, QRect place) {
    place.setWidth(std::max(place.width(), box->sizeHint().width()));
    box->setGeometry(place);
}

void Show(QCheckBox* box, const WizardCheck& state) {
    box->setChecked(state.ticked);
    box->setVisible(state.visible);
    box->setEnabled(state.enabled);
}

// A text panel of a page: the text wraps inside a sunken panel.
QLabel* TextPanel(QWidget* page, QRect place) {
    auto* panel = new QLabel(page);
    panel->setGeometry(place);
    panel->setFrameStyle(QFrame::Panel | QFrame::Sunken);
    panel->setWordWrap(true);
    panel->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    panel->setMargin(4);
    return panel;
}

// A locked text box that the keyboard still reads: a caret to move (Ctrl+End, PageDown) and text
// to select and copy.
void ReadableByKeyboard(QPlainTextEdit* box) {
    box->setTextInteractionFlags(Qt::TextSelectableByMouse | Qt::TextSelectableByKeyboard);
    box->setFocusPolicy(Qt::StrongFocus);
}

QLabel* Label(QWidget* parent, QRect place, const QString& text = {}) {
    auto* label = new QLabel(text, parent);
    label->setGeometry(place);
    return label;
}

QCheckBox* Check(QWidget* parent, QRect place, const QString& caption, const QString& tip = {}) {
    auto* box = new QCheckBox(caption, parent);
    box->setFont(WindowLayout::Font());
    Place(box, place);
    box->setToolTip(tip);
    return box;
}

}  // namespace

fConvertWizardEx::fConvertWizardEx(WizardEnvironment environment, QWidget* parent)
    : QWidget(parent, Qt::Window | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint |
                          Qt::WindowCloseButtonHint | Qt::WindowSystemMenuHint),
      wizard_(std::make_unique<cConvertWizard>(*this, std::move(environment))) {
    setObjectName(QStringLiteral("fConvertWizardEx"));
    Build();
    WindowLayout::ApplyFont(this);
    Guard([this] { wizard_->Load(); });
    if (const QScreen* screen = QApplication::primaryScreen())
        move(screen->availableGeometry().center() - rect().center());
}

fConvertWizardEx::~fConvertWizardEx() {
    if (!unloaded_) {
        unloaded_ = true;
        Guard([this] { wizard_->Unload(); });
    }
}

QWidget* fConvertWizardEx::Page(int page) { return tabs_->widget(page - 1); }

int fConvertWizardEx::CurrentPage() const { return tabs_->currentIndex() + 1; }

void fConvertWizardEx::Build() {
    // The client area: the banner strip above the tab control.
    setFixedSize(Twips(0, 0, 6510, 1200 + 4335).size());
    content_ = new QWidget(this);
    content_->setGeometry(rect());

    auto* picture1 = new QWidget(content_);
    picture1->setGeometry(Twips(0, 0, 6510, 1140));
    picture1->setAutoFillBackground(true);
    picture2_ = Label(picture1, Twips(240, 180, 6000, 850));

    tabs_ = new QStackedWidget(content_);
    tabs_->setGeometry(Twips(0, 1200, 6525, 4335));
    for (int i = 0; i < 6; ++i) tabs_->addWidget(new QWidget);

    pnlDescription_[0] = TextPanel(Page(1), Twips(150, 180, 6195, 1995));
    pnlDescription_[0]->setAlignment(Qt::AlignLeft | Qt::AlignTop);

    // Page 2: the picture at the left of the page text.
    pnlDescription_[2] = TextPanel(Page(2), Twips(150, 180, 6195, 735));
    pnlDescription_[2]->setIndent(48);
    productPicture_ = Label(pnlDescription_[2], QRect(4, 4, 40, 41));
    labOldFolder_ = Label(Page(2), Twips(180, 1020, 5745, 255));
    txtOldFolder_ = new QLineEdit(Page(2));
    txtOldFolder_->setGeometry(Twips(150, 1320, 5745, 345));
    // Only the button sets the folder: the field is drawn as a read-only one, in the window's
    // colour, and takes no focus, so no caret or focus frame invites typing into it.
    txtOldFolder_->setReadOnly(true);
    txtOldFolder_->setFocusPolicy(Qt::NoFocus);
    QPalette locked = txtOldFolder_->palette();
    locked.setColor(QPalette::Base, locked.color(QPalette::Window));
    txtOldFolder_->setPalette(locked);
    cmdOldFolder_ = new QPushButton(QStringLiteral("..."), Page(2));
    cmdOldFolder_->setGeometry(Twips(5910, 1320, 435, 345));
    cmdOldFolder_->setToolTip(QStringLiteral("フォルダ選択ダイアログが開きます"));
    const int rows[] = {2160, 2520, 2880};
    const QString names[] = {QStringLiteral("コンバート元のファイル数"), QStringLiteral("コンバート元のファイル容量"),
                             QStringLiteral("コンバート先のファイル空き容量")};
    QLabel** values[] = {&labFilesCount_, &labNeedSpace_, &labFreeSpace_};
    for (int i = 0; i < 3; ++i) {
        Label(Page(2), Twips(180, rows[i], 2700, 255), names[i]);
        *values[i] = Label(Page(2), Twips(2700, rows[i], 6345 - 2700, 255));
        (*values[i])->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    }

    pnlDescription_[3] = TextPanel(Page(3), Twips(150, 180, 6195, 735));
    Label(Page(3), Twips(180, 1350, 1300, 255), QStringLiteral("ログイン名"));
    txtLogin_ = new QLineEdit(Page(3));
    txtLogin_->setGeometry(Twips(1500, 1320, 4845, 345));
    Label(Page(3), Twips(180, 1830, 1300, 255), QStringLiteral("パスワード"));
    txtPassword_ = new QLineEdit(Page(3));
    txtPassword_->setGeometry(Twips(1500, 1800, 4845, 345));
    txtPassword_->setEchoMode(QLineEdit::Password);
    txtPassword_->setStyleSheet(QStringLiteral("lineedit-password-character: 42"));

    pnlDescription_[4] = TextPanel(Page(4), Twips(150, 180, 6195, 735));
    frame_ = new QGroupBox(Page(4));
    for (int i = 0; i < 4; ++i) {
        chkConversion_[i] = Check(frame_, {}, QString::fromUtf8(cConvertWizard::ConversionCaptions[i]));
        chkExclusion_[i] = Check(frame_, Twips(2520, 510 + 300 * i, 3465, 315),
                                 QString::fromUtf8(cConvertWizard::ExclusionCaptions[i]));
    }
    chkConversion_[0]->setToolTip(QStringLiteral("物件、顧客データなどをコンバートします"));
    chkConversion_[1]->setToolTip(QStringLiteral("iniファイル、画像ファイルなどをコンバートまたはコピーします"));
    chkConversion_[2]->setToolTip(
        QStringLiteral("タビクメーラーの送受信データおよびメールファイルをコンバートまたはコピーします"));
    chkConversion_[3]->setToolTip(QStringLiteral("ログファイルをコピーします"));
    Place(chkConversion_[0], Twips(330, 180, 3585, 315));
    Place(chkConversion_[1], Twips(330, 510, 2025, 315));
    const QString exclusionTips[] = {QStringLiteral("Htmlフォルダに格納されている物件画像をコピーしません"),
                                     QStringLiteral("Jpegフォルダに格納されている物件画像をコピーしません"),
                                     QStringLiteral("Tempフォルダに格納されているファイルをコピーしません"),
                                     QStringLiteral("Drawフォルダに格納されているファイルをコピーしません")};
    for (int i = 0; i < 4; ++i) chkExclusion_[i]->setToolTip(exclusionTips[i]);
    // The two boxes above the frame sit on its top edge, as a group box title does.
    chkAllConversion_ = Check(Page(4), Twips(390, 1020, 1635, 255), QStringLiteral("全てコンバート"));
    chkOverrides_ = Check(Page(4), Twips(4200, 1020, 1935, 255), QStringLiteral("強制的に上書きする"),
                          QStringLiteral("コンバート先に同ファイルがあっても上書きを行います"));
    for (QCheckBox* box : {chkAllConversion_, chkOverrides_}) {
        box->setAutoFillBackground(true);
        box->raise();
    }

    pnlDescription_[5] = TextPanel(Page(5), Twips(150, 180, 6195, 735));
    txtConversionReady_ = new QPlainTextEdit(Page(5));
    txtConversionReady_->setGeometry(Twips(180, 1020, 6165, 2415));
    txtConversionReady_->setReadOnly(true);
    ReadableByKeyboard(txtConversionReady_);

    pnlDescription_[6] = TextPanel(Page(6), Twips(150, 180, 6195, 975));
    txtConversionResult_ = new QPlainTextEdit(Page(6));
    txtConversionResult_->setGeometry(Twips(180, 1260, 6165, 1815));
    txtConversionResult_->setReadOnly(true);
    ReadableByKeyboard(txtConversionResult_);
    // Both scroll bars stay, but a long line (the backup folder, an error's text) wraps at the
    // box's edge instead of hiding its end past it.
    txtConversionResult_->setWordWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
    txtConversionResult_->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    txtConversionResult_->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    cmdOutLog_ = new QPushButton(QStringLiteral("処理ファイル表示"), Page(6));
    cmdOutLog_->setGeometry(Twips(180, 3180, 1725, 435));

    // The three buttons lie on the tab control's area below the pages. They are children of the
    // client area made after the tab control, not of the tab control: a page that a page change
    // brings to the front is a sibling of the others only, so it can never cover them.
    const QPoint onTabs = tabs_->geometry().topLeft();
    cmdPrevious_ = new QPushButton(content_);
    cmdNext_ = new QPushButton(content_);
    cmdCancel_ = new QPushButton(content_);
    cmdPrevious_->setGeometry(Twips(1530, 3720, 1515, 495).translated(onTabs));
    cmdNext_->setGeometry(Twips(3180, 3720, 1515, 495).translated(onTabs));
    cmdCancel_->setGeometry(Twips(4830, 3720, 1515, 495).translated(onTabs));
    // Enter presses the button that has the focus, as on any dialog; elsewhere the page's forward one.
    for (QPushButton* b : {cmdOldFolder_, cmdOutLog_, cmdPrevious_, cmdNext_, cmdCancel_}) b->setAutoDefault(true);

    connect(cmdNext_, &QPushButton::clicked, this, [this] { Navigate(cmdNext_, [this] { wizard_->NextClick(); }); });
    connect(cmdPrevious_, &QPushButton::clicked, this,
            [this] { Navigate(cmdPrevious_, [this] { wizard_->PreviousClick(); }); });
    connect(cmdCancel_, &QPushButton::clicked, this, [this] {
        bool unload = false;
        Guard([&] { unload = wizard_->CancelClick(); });
        if (unload) CloseFromCode();
    });
    connect(cmdOldFolder_, &QPushButton::clicked, this,
            [this] { Navigate(cmdOldFolder_, [this] { wizard_->OldFolderClick(); }); });
    connect(cmdOutLog_, &QPushButton::clicked, this, [this] { Guard([this] { wizard_->OutLogClick(); }); });
    connect(txtLogin_, &QLineEdit::textChanged, this, [this](const QString& text) {
        if (!refreshing_) Guard([&] { wizard_->LoginChange(text.toStdString()); });
    });
    connect(txtPassword_, &QLineEdit::textChanged, this, [this](const QString& text) {
        if (!refreshing_) Guard([&] { wizard_->PasswordChange(text.toStdString()); });
    });
    connect(chkAllConversion_, &QCheckBox::clicked, this, [this](bool on) { wizard_->SetAllConversion(on); });
    connect(chkOverrides_, &QCheckBox::clicked, this, [this](bool on) { wizard_->SetOverrides(on); });
    for (int i = 0; i < 4; ++i) {
        connect(chkConversion_[i], &QCheckBox::clicked, this, [this, i](bool on) { wizard_->SetConversion(i, on); });
        connect(chkExclusion_[i], &QCheckBox::clicked, this, [this, i](bool on) { wizard_->SetExclusion(i, on); });
    }
}

void fConvertWizardEx::Navigate(QPushButton* pressed, const std::function<void()>& handler) {
    // The button is disabled while its work runs, which hands the focus on to the next control;
    // it comes back to the button (or to the page's forward button where that one went), unless
    // the page put it in a box to fill.
    focusPlaced_ = false;
    Guard(handler);
    if (focusPlaced_) return;
    QPushButton* target = pressed->isVisibleTo(this) && pressed->isEnabled() ? pressed : ForwardButton();
    if (target->isVisibleTo(this) && target->isEnabled()) target->setFocus();
}

QPushButton* fConvertWizardEx::ForwardButton() const {
    return wizard_->State().next.visible ? cmdNext_ : cmdCancel_;
}

void fConvertWizardEx::keyPressEvent(QKeyEvent* event) {
    // Keys that the control with the focus leaves unused: Enter in the sign-in boxes moves on as
    // those boxes do, Enter elsewhere presses the page's forward button, Escape the cancel button.
    const bool enter = event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter;
    const bool plain = (event->modifiers() & ~Qt::KeypadModifier) == Qt::NoModifier;
    if (enter && plain && focusWidget() == txtLogin_) {
        wizard_->LoginEnter();
    } else if (enter && plain && focusWidget() == txtPassword_) {
        Navigate(cmdNext_, [this] { wizard_->PasswordEnter(); });
    } else if (enter && plain && ForwardButton()->isEnabled() && ForwardButton()->isVisible()) {
        ForwardButton()->click();
    } else if (event->key() == Qt::Key_Escape && plain && cmdCancel_->isEnabled() && cmdCancel_->isVisible()) {
        cmdCancel_->click();
    } else {
        QWidget::keyPressEvent(event);
    }
}

void fConvertWizardEx::Guard(const std::function<void()>& handler) {
    try {
        handler();
    } catch (const vb::VbError& e) {
        ui::MsgBox("【Err.Number】" + std::to_string(e.Number()) + "\r\n【Err.Description】" + e.Description(), 16,
                   ProgramTitle);
    }
}

ui::WindowHandle fConvertWizardEx::Handle() const {
    return QtUserInterface::HandleOf(const_cast<fConvertWizardEx*>(this));
}

void fConvertWizardEx::Refresh() {
    if (!tabs_) return;
    refreshing_ = true;
    const WizardState& s = wizard_->State();
    setWindowTitle(Q(s.caption));
    if (picture2_->pixmap().isNull() && !s.resource.empty())
        picture2_->setPixmap(WizardPictures::Banner(Q(s.resource), Q(s.caption), picture2_->size()));
    tabs_->setCurrentIndex(s.page - 1);
    for (int i : {0, 2, 3, 4, 5, 6}) pnlDescription_[i]->setText(Q(s.description[i]));
    QPalette resultColors = pnlDescription_[6]->palette();
    resultColors.setColor(QPalette::WindowText, QtProgressPanel::FromOleColor(s.resultColor));
    pnlDescription_[6]->setPalette(resultColors);
    if (!s.productPicture.empty()) productPicture_->setPixmap(WizardPictures::Product(Q(s.productPicture), productPicture_->size()));
    labOldFolder_->setText(Q(s.oldFolderLabel));
    txtOldFolder_->setText(Q(s.oldFolder));
    cmdOldFolder_->setEnabled(s.oldFolderButtonEnabled);
    labFilesCount_->setText(Q(s.filesCount));
    labNeedSpace_->setText(Q(s.needSpace));
    QPalette needColors = labNeedSpace_->palette();
    needColors.setColor(QPalette::WindowText, s.needSpaceRed ? Qt::red : Qt::black);
    labNeedSpace_->setPalette(needColors);
    labFreeSpace_->setText(Q(s.freeSpace));
    SetText(txtLogin_, s.login);
    SetText(txtPassword_, s.password);
    Show(chkAllConversion_, s.all);
    Show(chkOverrides_, s.overrides);
    for (int i = 0; i < 4; ++i) {
        Show(chkConversion_[i], s.conversion[i]);
        Show(chkExclusion_[i], s.exclusion[i]);
    }
    Place(chkConversion_[2], Twips(330, s.conversion2Top, 5625, 315));
    Place(chkConversion_[3], Twips(330, s.conversion3Top, 1635, 315));
    frame_->setGeometry(Twips(180, 1140, 6165, s.frameHeight));
    SetText(txtConversionReady_, s.ready);
    SetText(txtConversionResult_, s.result);
    txtConversionResult_->setVisible(s.resultVisible);
    Show(cmdOutLog_, s.outLog);
    Show(cmdPrevious_, s.previous);
    Show(cmdNext_, s.next);
    Show(cmdCancel_, s.cancel);
    cmdNext_->setDefault(s.next.visible);
    cmdCancel_->setDefault(!s.next.visible);
    refreshing_ = false;
}

void fConvertWizardEx::SetBusy(bool busy) {
    // The content, not the window, is disabled, so the secondary windows it owns stay usable.
    busy_.Set(*this, {content_}, busy);
}

void fConvertWizardEx::SetFocus(WizardControl control) {
    focusPlaced_ = true;
    switch (control) {
    case WizardControl::OldFolderButton: cmdOldFolder_->setFocus(); break;
    case WizardControl::Login:
        txtLogin_->selectAll();
        txtLogin_->setFocus();
        break;
    case WizardControl::Password:
        txtPassword_->selectAll();
        txtPassword_->setFocus();
        break;
    }
}

bool fConvertWizardEx::SearchSource(const std::string& folder, std::shared_ptr<cGroupItems>& inventory) {
    return fSearchProcess::SearchSource(this, folder, inventory);
}

std::unique_ptr<IConvertProcessWindow> fConvertWizardEx::ShowProgress(std::function<void()> ownerAbort) {
    return fConvertProcessEx::ShowProgress(this, std::move(ownerAbort));
}

void fConvertWizardEx::CloseFromCode() {
    closingFromCode_ = true;
    close();
    closingFromCode_ = false;
}

void fConvertWizardEx::closeEvent(QCloseEvent* event) {
    bool allow = false;
    const bool fromUser = !closingFromCode_ && event->spontaneous();
    Guard([&] { allow = wizard_->QueryClose(fromUser); });
    if (!allow || unloaded_) {
        if (!allow) event->ignore();
        return;
    }
    unloaded_ = true;
    Guard([this] { wizard_->Unload(); });
    event->accept();
}
