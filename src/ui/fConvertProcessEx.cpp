/*
 * Builds the progress dialog of a conversion run and routes its abort and close requests to the
 * cConvertProcess it owns. The process gets the owner's abort callback and a callback that enables
 * the abort button only while process_.CanAbort() holds. The abort button, Escape and the close
 * box all go to the process, and a close event is accepted only when its QueryClose returns true.
 * The six panels are laid out in twips and exposed through the IProgressPanel accessors.
 */
#include "ui/fConvertProcessEx.h"

#include <QApplication>
#include <QCloseEvent>
#include <QPushButton>

#include "ui/QtProgressPanel.h"
#include "ui/WindowLayout.h"

using WindowLayout::Twips;

std::unique_ptr<fConvertProcessEx> fConvertProcessEx::ShowProgress(QWidget* owner, std::function<void()> ownerAbort) {
    auto window = std::make_unique<fConvertProcessEx>(owner, std::move(ownerAbort));
    QApplication::processEvents();
    window->show();
    return window;
}

fConvertProcessEx::fConvertProcessEx(QWidget* owner, std::function<void()> ownerAbort)
    : QDialog(owner, Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint),
      // The button shows whether a click can still stop the run.
      process_(std::move(ownerAbort), [this] { cmdAbort_->setEnabled(process_.CanAbort()); }),
      pnlPrimaryMessage_(new QtProgressPanel(QtProgressPanel::Kind::Text, this)),
      pnlPrimaryProgress_(new QtProgressPanel(QtProgressPanel::Kind::Bar, this)),
      pnlSecondaryMessage_(new QtProgressPanel(QtProgressPanel::Kind::Text, this)),
      pnlSecondaryProgress_(new QtProgressPanel(QtProgressPanel::Kind::Bar, this)),
      pnlSecondaryDescription_(new QtProgressPanel(QtProgressPanel::Kind::Text, this)),
      pnlProcessTimer_(new QtProgressPanel(QtProgressPanel::Kind::Text, this)),
      cmdAbort_(new QPushButton(QStringLiteral("中止"), this)) {
    setObjectName(QStringLiteral("fConvertProcessEx"));
    setWindowTitle(QStringLiteral("コンバートを実行中です"));
    // The rectangle starts at 0,0, so only its size counts: 8775 by 2820 twips.
    setFixedSize(Twips(0, 0, 8775, 2820).size());
    pnlPrimaryMessage_->setGeometry(Twips(150, 240, 7185, 315));
    pnlPrimaryProgress_->setGeometry(Twips(150, 660, 7185, 255));
    pnlSecondaryMessage_->setGeometry(Twips(150, 1080, 8415, 315));
    pnlSecondaryProgress_->setGeometry(Twips(150, 1500, 8415, 255));
    pnlSecondaryDescription_->setGeometry(Twips(150, 1860, 8415, 315));
    pnlProcessTimer_->setGeometry(Twips(150, 2280, 8415, 315));
    // The primary panels end at 150 + 7185 = 7335 twips, so the button at 7500 sits to their
    // right.
    cmdAbort_->setGeometry(Twips(7500, 180, 1035, 735));
    // Without auto-default, Enter does not press the abort button even when it has the focus.
    cmdAbort_->setAutoDefault(false);
    connect(cmdAbort_, &QPushButton::clicked, this, [this] { process_.AbortClick(); });
    WindowLayout::ApplyFont(this);
}

fConvertProcessEx::~fConvertProcessEx() {
    timer_.SetEnabled(false);
    hide();
    QApplication::processEvents();
}

IProgressPanel& fConvertProcessEx::PrimaryMessage() { return *pnlPrimaryMessage_; }
IProgressPanel& fConvertProcessEx::PrimaryProgress() { return *pnlPrimaryProgress_; }
IProgressPanel& fConvertProcessEx::SecondaryMessage() { return *pnlSecondaryMessage_; }
IProgressPanel& fConvertProcessEx::SecondaryDescription() { return *pnlSecondaryDescription_; }
IProgressPanel& fConvertProcessEx::SecondaryProgress() { return *pnlSecondaryProgress_; }
IProgressPanel& fConvertProcessEx::ProcessTimer() { return *pnlProcessTimer_; }

// Escape asks as a user close does, and its answer is ignored, so the dialog never closes this
// way.
void fConvertProcessEx::reject() { process_.QueryClose(true); }

void fConvertProcessEx::closeEvent(QCloseEvent* event) {
    // Only a close from the window system counts as the user's; a close() from code is not
    // spontaneous.
    if (process_.QueryClose(event->spontaneous()))
        event->accept();
    else
        event->ignore();
}
