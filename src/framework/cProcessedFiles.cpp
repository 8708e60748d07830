#include "framework/cProcessedFiles.h"

#include "support/cGroupItems.h"
#include "support/cSubItems.h"
#include "support/mShlwPath.h"

cProcessedFiles::cProcessedFiles() : items_(std::make_shared<cGroupItems>()) {}

bool cProcessedFiles::Add(const std::string& path, std::int32_t action, double size) {
    const std::string folder = FindPathName(path, false);
    if (folder.empty() || folder == path || Contains(path)) return false;
    auto& group = folders_[folder];
    if (!group) group = items_->Add("", folder);
    auto file = group->cSubItems()->Add("", path);
    file->Value(size);
    file->Action(action);
    paths_.insert(path);
    return true;
}
