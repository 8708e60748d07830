#pragma once
#include <QMainWindow>
#include <array>
#include <memory>

#include "testharness/cConvertTest.h"
#include "ui/BusyState.h"

class QAction;
class QListWidget;
class QPlainTextEdit;
class QTreeWidget;
class QTreeWidgetItem;

// The developer test window: the scanned folders and the files of the clicked one above, the
// chosen conversion list with its ticks and the result text below, the source folder in the status
// bar, and menus for scan, run, backup, compaction, edition, application type and list. Every rule
// lives in cConvertTest; this window shows its state and passes the user's choices on.
class fConvertTest : public QMainWindow, public IConvertTestView {
    Q_OBJECT

public:
    explicit fConvertTest(ConvertTestEnvironment environment, QWidget* parent = nullptr);
    ~fConvertTest() override;

    cConvertTest& Test() { return *test_; }

    // IConvertTestView
    ui::WindowHandle Handle() const override;
    void Refresh() override;
    void SetBusy(bool busy) override;
    bool SearchSource(const std::string& folder, std::shared_ptr<cGroupItems>& inventory) override;
    std::unique_ptr<IConvertProcessWindow> ShowProgress(std::function<void()> ownerAbort) override;

    // The controls and menu items, for tests that drive the window.
    QTreeWidget* FolderTree() const { return treeView1_; }
    QTreeWidget* FileList() const { return listView1_; }
    QListWidget* ConvertList() const { return listView2_; }
    QPlainTextEdit* ResultBox() const { return text1_; }
    QAction* BrowseItem() const { return mnuFileBrowser_; }
    QAction* ConvertItem() const { return mnuFileConvert_; }
    QAction* EditionItem(int i) const { return mnuEditions_.at(i); }
    QAction* TypeItem(int i) const { return mnuTypes_.at(i); }
    QAction* DatabaseListItem() const { return mnuListDatabase_; }
    QAction* FilesListItem() const { return mnuListFiles_; }

protected:
    void closeEvent(QCloseEvent* event) override;

private:
    void Build();
    // Runs a handler; an error it raises is shown instead of tearing the window down.
    void Guard(const std::function<void()>& handler);

    std::unique_ptr<cConvertTest> test_;
    bool refreshing_ = false;
    bool unloaded_ = false;
    BusyState busy_;

    QTreeWidget* treeView1_ = nullptr;
    QTreeWidget* listView1_ = nullptr;
    QListWidget* listView2_ = nullptr;
    QPlainTextEdit* text1_ = nullptr;
    QAction* mnuFileBrowser_ = nullptr;
    QAction* mnuFileConvert_ = nullptr;
    std::array<QAction*, 2> mnuEditions_{};
    std::array<QAction*, 2> mnuTypes_{};
    QAction* mnuListDatabase_ = nullptr;
    QAction* mnuListFiles_ = nullptr;
};
