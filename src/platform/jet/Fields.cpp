#include "platform/jet/Fields.h"

#include <algorithm>

#include "platform/jet/JetError.h"
#include "platform/jet/TextCollation.h"

namespace jet {

Field& Fields::Item(int index) const {
    if (index < 0 || index >= Count()) detail::RaiseJet(errors::ItemNotFound, "DAO.Fields", std::to_string(index));
    return *items_[static_cast<size_t>(index)];
}

Field* Fields::lookUp(std::string_view name) const {
    if (auto it = exact_.find(name); it != exact_.end()) {
        hint_ = named_[static_cast<size_t>(it->second)].next;
        return items_[static_cast<size_t>(it->second)].get();
    }
    if (auto it = folded_.find(detail::FoldCase(name)); it != folded_.end()) return items_[static_cast<size_t>(it->second)].get();
    return nullptr;
}

Field& Fields::Item(std::string_view name) const {
    if (Field* f = Find(name)) return *f;
    detail::RaiseJet(errors::ItemNotFound, "DAO.Fields", name);
}

void Fields::Append(std::shared_ptr<Field> field) {
    if (!field || field->Name().empty()) detail::RaiseJet(errors::InvalidArgument, "DAO.Fields");
    if (Find(field->Name())) detail::RaiseJet(errors::DuplicateFieldName, "DAO.Fields", field->Name());
    if (onAppend_) onAppend_(*field);
    field->ordinal_ = Count();
    add(std::move(field));
    reindex();
}

void Fields::Delete(std::string_view name) {
    Field* f = Find(name);
    if (!f) detail::RaiseJet(errors::ItemNotFound, "DAO.Fields", name);
    if (onDelete_) onDelete_(*f);
    std::erase_if(items_, [&](const auto& p) { return p.get() == f; });
    reindex();
}

void Fields::add(std::shared_ptr<Field> field) { items_.push_back(std::move(field)); }

void Fields::reindex() {
    exact_.clear();
    folded_.clear();
    named_.assign(std::max<size_t>(items_.size(), 1), Named{});
    hint_ = 0;
    // The first of equal names wins; names differing only in case are equal.
    for (size_t i = 0; i < items_.size(); ++i) {
        const std::string& name = items_[i]->Name();
        named_[i] = {items_[i].get(), i + 1 < items_.size() ? i + 1 : 0, false};
        if (!folded_.emplace(detail::FoldCase(name), static_cast<int>(i)).second) continue;
        exact_.emplace(name, static_cast<int>(i));
        named_[i].first = true;
    }
}

}  // namespace jet
