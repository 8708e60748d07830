/*
 * A folder picker over a QFileSystemModel that lists only directories and drives, below the
 * request's root or "/". The start folder is selected in the constructor. Changes to the selection
 * update the status line and the OK button. Because the model reads folders in the background, the
 * selection is centred again on each directoryLoaded signal and when the dialog is shown.
 */
#include "ui/QtFolderDialog.h"

#include <QDialogButtonBox>
#include <QFileInfo>
#include <QFileSystemModel>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QTreeView>
#include <QVBoxLayout>

QtFolderDialog::QtFolderDialog(const ui::FolderDialogRequest& request, QWidget* parent)
    : QDialog(parent),
      model_(new QFileSystemModel(this)),
      tree_(new QTreeView(this)),
      instruction_(new QLabel(this)),
      status_(new QLabel(this)),
      buttons_(new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this)) {
    // With an empty caption the dialog keeps its default title.
    if (!request.caption.empty()) setWindowTitle(QString::fromStdString(request.caption));
    instruction_->setText(QString::fromStdString(request.instruction));
    instruction_->setWordWrap(true);
    instruction_->setVisible(!request.instruction.empty());
    buttons_->button(QDialogButtonBox::Cancel)->setText(QStringLiteral("キャンセル"));

    QString root = request.root.empty() ? QStringLiteral("/") : QString::fromStdString(request.root);
    model_->setFilter(QDir::AllDirs | QDir::NoDotAndDotDot | QDir::Drives);
    model_->setRootPath(root);
    tree_->setModel(model_);
    tree_->setRootIndex(model_->index(root));
    tree_->setHeaderHidden(true);
    // Every column but the first (the name) is hidden.
    for (int column = 1; column < model_->columnCount(); ++column) tree_->hideColumn(column);

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(instruction_);
    layout->addWidget(tree_, 1);
    layout->addWidget(status_);
    layout->addWidget(buttons_);
    resize(420, 480);

    connect(tree_->selectionModel(), &QItemSelectionModel::currentChanged, this, [this] { selectionChanged(); });
    // The folders are read in the background: each folder read above the selection moves it, so
    // it is scrolled into view again.
    connect(model_, &QFileSystemModel::directoryLoaded, this, [this] { ShowCurrent(); });
    connect(buttons_, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(buttons_, &QDialogButtonBox::rejected, this, &QDialog::reject);

    buttons_->button(QDialogButtonBox::Ok)->setDefault(true);
    selectFolder(QString::fromStdString(request.start));
    // An empty or unknown start folder leaves the current index invalid, just as before, so no
    // currentChanged fires; this call sets the status line and the OK state anyway.
    selectionChanged();
    tree_->setFocus();
}

void QtFolderDialog::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    ShowCurrent();
}

QString QtFolderDialog::selectedFolder() const {
    QModelIndex current = tree_->currentIndex();
    // No current row gives an empty path, and FolderDialogAccepts then decides whether OK is
    // enabled.
    return current.isValid() ? model_->filePath(current) : QString();
}

void QtFolderDialog::selectFolder(const QString& path) {
    // A path that is empty or not an existing directory becomes an invalid index, and selecting
    // that clears the selection.
    QModelIndex index = path.isEmpty() || !QFileInfo(path).isDir() ? QModelIndex() : model_->index(path);
    // Each ancestor is expanded so that the selected row is in the tree and can be scrolled to.
    for (QModelIndex above = index.parent(); above.isValid(); above = above.parent()) tree_->expand(above);
    tree_->selectionModel()->setCurrentIndex(index, QItemSelectionModel::ClearAndSelect);
    ShowCurrent();
}

void QtFolderDialog::ShowCurrent() {
    if (tree_->currentIndex().isValid()) tree_->scrollTo(tree_->currentIndex(), QAbstractItemView::PositionAtCenter);
}

QString QtFolderDialog::instructionText() const { return instruction_->text(); }

QString QtFolderDialog::statusText() const { return status_->text(); }

bool QtFolderDialog::okEnabled() const { return buttons_->button(QDialogButtonBox::Ok)->isEnabled(); }

void QtFolderDialog::selectionChanged() {
    QString path = selectedFolder();
    status_->setText(path);
    buttons_->button(QDialogButtonBox::Ok)->setEnabled(ui::FolderDialogAccepts(path.toStdString()));
}
