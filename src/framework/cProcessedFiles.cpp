#include "framework/cProcessedFiles.h"

#include "support/cGroupItems.h"
#include "support/cSubItems.h"
#include "support/mShlwPath.h"

cProcessedFiles::cProcessedFiles() : items_(std::make_shared<cGroupItems>()) {}

bool cProcessedFiles::Add(const std::string& path, std::int32_t action, double size) {
    const std::string folder = FindPathName(path, false);
    if (folder.empty() || folder == path || Contains(path)) return false;
    auto found = folders_.find(folder);
    if (found == folders_.end()) {
        auto group = items_->Add("", folder);
        found = folders_.emplace(group->Name(), std::move(group)).first;
    }
    auto file = found->second->cSubItems()->Add("", path);
    file->Value(size);
    file->Action(action);
    paths_.insert(file->Name());
    return true;
}
