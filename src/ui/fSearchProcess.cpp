/*
 * Runs one folder scan behind a small fixed-size dialog. SearchSource builds the window on the
 * stack, shows it and hands the path and inventory to the owned cSourceScan. The window passes
 * itself to that scan as its view, so the three Show methods fill the message, bar and description
 * panels. The abort button, Escape and the close box all go to the scan, not straight to the
 * window.
 */
#include "ui/fSearchProcess.h"

#include <QApplication>
#include <QCloseEvent>
#include <QPushButton>

#include "ui/QtProgressPanel.h"
#include "ui/WindowLayout.h"

using WindowLayout::Twips;

bool fSearchProcess::SearchSource(QWidget* owner, const std::string& path, std::shared_ptr<cGroupItems>& inventory) {
    fSearchProcess window(owner);
    window.show();
    // Lets the window paint once before SearchFolders takes over this thread.
    QApplication::processEvents();
    const bool result = window.scan_.SearchFolders(path, inventory);
    window.hide();
    return result;
}

fSearchProcess::fSearchProcess(QWidget* owner)
    : QDialog(owner, Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint),
      scan_(this),
      pnlMessage_(new QtProgressPanel(QtProgressPanel::Kind::Text, this)),
      pnlProgress_(new QtProgressPanel(QtProgressPanel::Kind::Bar, this)),
      pnlDescription_(new QtProgressPanel(QtProgressPanel::Kind::Text, this)),
      cmdAbort_(new QPushButton(QStringLiteral("中止"), this)) {
    setObjectName(QStringLiteral("fSearchProcess"));
    setWindowTitle(QStringLiteral("コンバート元の情報を取得中です"));
    setFixedSize(Twips(0, 0, 8775, 1650).size());
    pnlMessage_->setGeometry(Twips(150, 240, 7185, 315));
    pnlProgress_->setGeometry(Twips(150, 660, 7185, 255));
    cmdAbort_->setGeometry(Twips(7500, 180, 1035, 735));
    pnlDescription_->setGeometry(Twips(150, 1140, 8445, 315));
    // Keeps Enter from pressing abort as the dialog's default button.
    cmdAbort_->setAutoDefault(false);
    connect(cmdAbort_, &QPushButton::clicked, this, [this] { scan_.AbortClick(); });
    WindowLayout::ApplyFont(this);
}

void fSearchProcess::ShowMessage(const std::string& text) { pnlMessage_->SetCaption(text); }
void fSearchProcess::ShowProgress(int percent) { pnlProgress_->SetFillLevel(percent); }
void fSearchProcess::ShowDescription(const std::string& text) { pnlDescription_->SetCaption(text); }

// Escape asks as the close box does.
void fSearchProcess::reject() { scan_.QueryClose(); }

// The window stays until the walk has returned, which it does at the next file once the abort
// flag is set; a close from code is let through.
void fSearchProcess::closeEvent(QCloseEvent* event) {
    // Only a close from the window system becomes a close query.
    if (event->spontaneous()) {
        scan_.QueryClose();
        event->ignore();
        return;
    }
    event->accept();
}
