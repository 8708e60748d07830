#include "support/cFileSelection.h"

#include "platform/vb/VbError.h"
#include "support/cSubItem.h"

std::string_view cFileSelection::File::NameView() const { return selection_->files_[id_].file->Name(); }

std::string_view cFileSelection::File::TagView() const {
    const Record& record = selection_->files_[id_];
    if (!record.tagInPath) return selection_->arena_.View(record.tagOffset, record.tagSize);
    return std::string_view(record.file->Name()).substr(record.tagOffset, record.tagSize);
}

void cFileSelection::Add(std::shared_ptr<const cSubItem> file, std::string_view tag) {
    const std::string& path = file->Name();
    Record record{std::move(file), 0, static_cast<std::uint32_t>(tag.size()), 1};
    if (std::string_view(path).ends_with(tag)) {
        record.tagOffset = static_cast<std::uint32_t>(path.size() - tag.size());
    } else {
        record.tagOffset = arena_.Store(tag);
        record.tagInPath = 0;
    }
    files_.push_back(std::move(record));
}

void cFileSelection::Add(std::string_view name, std::string_view tag) {
    auto file = std::make_shared<cSubItem>();
    file->Name(std::string(name));
    Add(std::move(file), tag);
}

cFileSelection::File cFileSelection::Item(std::int32_t position) const {
    if (position < 1 || position > Count()) vb::Raise(vb::err::SubscriptOutOfRange, "Item");
    return File(this, static_cast<std::size_t>(position - 1));
}
