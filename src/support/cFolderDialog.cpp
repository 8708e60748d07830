#include "support/cFolderDialog.h"

#include "platform/fs/FileSystem.h"
#include "support/cSpecialFolder.h"

cFolderDialog::cFolderDialog() : selected_(cSpecialFolder().GetSpecialFolder(cSpecialFolder::CSIDL_DESKTOP)) {}

void cFolderDialog::FolderPath(const std::string& path) {
    if (!path.empty() && fsys::FolderExists(path)) selected_ = path;
}

bool cFolderDialog::FolderIDSet(std::int32_t csidl) {
    std::string path = cSpecialFolder().GetSpecialFolder(csidl);
    if (path.empty()) return false;
    selected_ = path;
    return true;
}

std::string cFolderDialog::RootFolderPath() const {
    return root_.empty() ? cSpecialFolder().GetSpecialFolder(cSpecialFolder::CSIDL_DESKTOP) : root_;
}

void cFolderDialog::RootFolderPath(const std::string& path) {
    if (path.empty() || !fsys::FolderExists(path)) return;
    root_ = path;
    rootId_ = -1;
}

void cFolderDialog::RootFolderID(std::int32_t csidl) {
    if (csidl == rootId_) return;
    if (csidl == cSpecialFolder::CSIDL_DESKTOP) {
        root_.clear();
    } else {
        std::string path = cSpecialFolder().GetSpecialFolder(csidl);
        if (path.empty()) return;
        root_ = path;
    }
    rootId_ = csidl;
}

bool cFolderDialog::FolderBrowse() {
    ui::FolderDialogRequest request;
    request.owner = owner_;
    request.caption = caption_;
    request.instruction = title_;
    request.root = root_;
    request.start = selected_;
    auto chosen = ui::Current().BrowseForFolder(request);
    if (!chosen) return false;
    selected_ = *chosen;
    auto slash = selected_.find_last_of('/', selected_.size() > 1 ? selected_.size() - 2 : std::string::npos);
    std::string name = slash == std::string::npos || selected_ == "/" ? selected_ : selected_.substr(slash + 1);
    while (name.size() > 1 && name.back() == '/') name.pop_back();
    if (!name.empty()) displayName_ = name;
    return true;
}
