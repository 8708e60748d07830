#include "platform/jet/Properties.h"

#include <algorithm>

#include "platform/jet/Catalog.h"
#include "platform/jet/Connection.h"
#include "platform/jet/JetError.h"
#include "platform/jet/TextCollation.h"

namespace jet {

Property& Properties::Item(int index) {
    if (index < 0 || index >= Count()) detail::RaiseJet(errors::ItemNotFound, "DAO.Properties", std::to_string(index));
    return *items_[static_cast<size_t>(index)];
}

Property* Properties::Find(std::string_view name) {
    for (auto& p : items_)
        if (detail::EqualsNoCase(p->Name(), name)) return p.get();
    return nullptr;
}

Property& Properties::Item(std::string_view name) {
    if (Property* p = Find(name)) return *p;
    detail::RaiseJet(errors::PropertyNotFound, "DAO.Properties", name);
}

void Properties::Append(std::shared_ptr<Property> property) {
    if (!property || Find(property->Name())) detail::RaiseJet(errors::NameExists, "DAO.Properties", property ? property->Name() : "");
    if (conn_) store(*property);
    items_.push_back(std::move(property));
}

void Properties::Delete(std::string_view name) {
    auto it = std::find_if(items_.begin(), items_.end(), [&](const auto& p) { return detail::EqualsNoCase(p->Name(), name); });
    if (it == items_.end()) detail::RaiseJet(errors::ItemNotFound, "DAO.Properties", name);
    if ((*it)->builtIn_) detail::RaiseJet(errors::InvalidOperation, "DAO.Properties");
    if (conn_) conn_->catalog().deleteProperty(table_, column_, (*it)->Name());
    items_.erase(it);
}

void Properties::store(Property& p) {
    conn_->catalog().setProperty(table_, column_, detail::PropertyMeta{column_, p.name_, p.type_, p.value_});
    p.conn_ = conn_;
    p.table_ = table_;
    p.column_ = column_;
}

void Properties::attach(std::shared_ptr<detail::Connection> conn, std::string table, std::string column) {
    conn_ = std::move(conn);
    table_ = std::move(table);
    column_ = std::move(column);
    for (auto& p : items_) {
        if (p->builtIn_) continue;
        p->conn_ = conn_;
        p->table_ = table_;
        p->column_ = column_;
    }
}

void Properties::setBuiltIns(std::vector<std::shared_ptr<Property>> builtIns) {
    // Entries already handed out are updated in place, so references to them stay valid.
    size_t at = 0;
    for (auto& p : builtIns) {
        Property* existing = Find(p->Name());
        if (existing && existing->builtIn_) {
            existing->type_ = p->type_;
            existing->value_ = std::move(p->value_);
            continue;
        }
        p->builtIn_ = true;
        items_.insert(items_.begin() + static_cast<std::ptrdiff_t>(at++), std::move(p));
    }
}

void Properties::setUserDefined(const std::vector<std::pair<std::string, std::pair<int, vb::Variant>>>& stored) {
    std::erase_if(items_, [&](const auto& p) {
        return !p->builtIn_ && std::none_of(stored.begin(), stored.end(),
                                            [&](const auto& s) { return detail::EqualsNoCase(s.first, p->Name()); });
    });
    for (const auto& [name, typed] : stored) {
        Property* existing = Find(name);
        if (existing && !existing->builtIn_) {
            existing->type_ = typed.first;
            existing->value_ = typed.second;
        } else if (!existing) {
            items_.push_back(std::make_shared<Property>(name, typed.first, typed.second));
        }
    }
}

}  // namespace jet
