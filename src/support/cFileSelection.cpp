#include "support/cFileSelection.h"

#include "platform/vb/VbError.h"

void cFileSelection::Add(std::string_view name, std::string_view tag) {
    Record record;
    record.name = {static_cast<std::uint32_t>(arena_.size()), static_cast<std::uint32_t>(name.size())};
    arena_.append(name);
    if (name.ends_with(tag)) {
        record.tag = {record.name.offset + record.name.size - static_cast<std::uint32_t>(tag.size()),
                      static_cast<std::uint32_t>(tag.size())};
    } else {
        record.tag = {static_cast<std::uint32_t>(arena_.size()), static_cast<std::uint32_t>(tag.size())};
        arena_.append(tag);
    }
    files_.push_back(record);
}

cFileSelection::File cFileSelection::Item(std::int32_t position) const {
    if (position < 1 || position > Count()) vb::Raise(vb::err::SubscriptOutOfRange, "Item");
    return File(this, static_cast<std::size_t>(position - 1));
}
