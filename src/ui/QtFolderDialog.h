#pragma once
#include <QDialog>
#include <QString>

#include "platform/ui/IUserInterface.h"

class QDialogButtonBox;
class QFileSystemModel;
class QLabel;
class QTreeView;

// The folder browse dialog: a tree of the file system's folders under the request's root, the
// instruction text above it, the selected path in a status line below, and OK enabled only while
// the selection is a folder of the file system.
class QtFolderDialog : public QDialog {
    Q_OBJECT

public:
    explicit QtFolderDialog(const ui::FolderDialogRequest& request, QWidget* parent = nullptr);

    // The selected folder's path; empty when nothing is selected.
    QString selectedFolder() const;
    // Selects a folder and shows it; an empty or unknown path clears the selection.
    void selectFolder(const QString& path);

    QString instructionText() const;
    QString statusText() const;
    bool okEnabled() const;

protected:
    void showEvent(QShowEvent* event) override;

private:
    void selectionChanged();
    // Scrolls the selected folder into the middle of the tree.
    void ShowCurrent();

    QFileSystemModel* model_;
    QTreeView* tree_;
    QLabel* instruction_;
    QLabel* status_;
    QDialogButtonBox* buttons_;
};
