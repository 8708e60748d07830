#pragma once
#include <memory>
#include <string>

class cGroupItems;

// What the scan shows while it works; the scan window implements it, tests may pass none.
class ISourceScanView {
public:
    virtual ~ISourceScanView() = default;
    // Which folder tree is being read.
    virtual void ShowMessage(const std::string& text) = 0;
    // Percent of the tree's bytes listed so far, 0 to 100.
    virtual void ShowProgress(int percent) = 0;
    // Which file is being read.
    virtual void ShowDescription(const std::string& text) = 0;
};

// The walk of the old installation's folder tree into the file inventory: one group per folder
// (the root and every folder below it), one sub-item per file directly in it with its full path
// and its size in bytes. Every folder is taken, whatever its name: steps look for some files in
// any folder of the installation, and the folder page and the result report count every file.
// Symbolic links are never followed, so the walk stays inside the tree and ends; they are logged
// and reported at the end, as is a subfolder that cannot be read, which is left out. What the
// walk leaves out (links, pipes and devices, folders too deep or unreadable) is recorded for the
// result report.
class cSourceScan {
public:
    explicit cSourceScan(ISourceScanView* view = nullptr) : view_(view) {}

    // Replaces the inventory (the former collection is emptied) with the walk of the folder.
    // True when the walk ended normally. An abort empties and drops the new inventory (false); an
    // error shows its box and leaves what was listed before it (false).
    bool SearchFolders(const std::string& path, std::shared_ptr<cGroupItems>& inventory);

    // The abort button: asks once (a click while the question stands asks nothing more); Yes sets
    // the abort flag.
    void AbortClick();
    // A close by the user: asks as the abort button does unless the flag is set already; true
    // when the window may close.
    bool QueryClose();
    bool Aborting() const { return aborting_; }
    // Subfolders the last walk could not read.
    int UnreadableFolders() const { return unreadable_; }
    // Links of the last walk, which it did not follow.
    int SkippedLinks() const { return links_; }

private:
    struct Folder;
    // depth: folders between the root (0) and this one.
    Folder ReadTree(const std::string& path, int depth);
    // Lets pending events run and shows how many files the tree has shown so far (those of the
    // folders read, and `more` of the folder in hand), before the bar can move.
    void ShowFound(std::size_t more);
    // Empties each folder's file list once its files are in the inventory.
    void Walk(Folder& folder, cGroupItems& inventory);
    bool AskAbort();

    ISourceScanView* view_;
    bool asking_ = false;
    bool aborting_ = false;
    int unreadable_ = 0;
    int links_ = 0;
    unsigned long long totalSize_ = 0;
    unsigned long long doneSize_ = 0;
    std::size_t found_ = 0;  // files in the folders read so far
};
