#include "platform/jet/Indexes.h"

#include <algorithm>

#include "platform/jet/JetError.h"
#include "platform/jet/TextCollation.h"

namespace jet {

Index& Indexes::Item(int index) const {
    if (index < 0 || index >= Count()) detail::RaiseJet(errors::ItemNotFound, "DAO.Indexes", std::to_string(index));
    return *items_[static_cast<size_t>(index)];
}

Index* Indexes::Find(std::string_view name) const {
    for (const auto& ix : items_)
        if (detail::EqualsNoCase(ix->Name(), name)) return ix.get();
    return nullptr;
}

Index& Indexes::Item(std::string_view name) const {
    if (Index* ix = Find(name)) return *ix;
    detail::RaiseJet(errors::ItemNotFound, "DAO.Indexes", name);
}

void Indexes::Append(std::shared_ptr<Index> index) {
    if (!index || index->Name().empty()) detail::RaiseJet(errors::InvalidArgument, "DAO.Indexes");
    if (Find(index->Name())) detail::RaiseJet(errors::IndexExists, "DAO.Indexes", index->Name());
    if (index->Fields().Count() == 0) detail::RaiseJet(errors::NoFieldsDefined, "DAO.Indexes");
    if (index->Primary())
        for (const auto& ix : items_)
            if (ix->Primary()) detail::RaiseJet(errors::PrimaryKeyExists, "DAO.Indexes");
    if (onAppend_) onAppend_(*index);
    items_.push_back(std::move(index));
}

void Indexes::Delete(std::string_view name) {
    Index* ix = Find(name);
    if (!ix) detail::RaiseJet(errors::ItemNotFound, "DAO.Indexes", name);
    if (onDelete_) onDelete_(*ix);
    std::erase_if(items_, [&](const auto& p) { return p.get() == ix; });
}

}  // namespace jet
