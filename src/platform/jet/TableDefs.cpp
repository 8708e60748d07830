#include "platform/jet/TableDefs.h"

#include "platform/jet/Catalog.h"
#include "platform/jet/Connection.h"
#include "platform/jet/JetError.h"
#include "platform/jet/TableMeta.h"
#include "platform/jet/TextCollation.h"

namespace jet {
namespace {

bool validType(int type) { return (type >= dbBoolean && type <= dbMemo) || type == dbGUID; }

}  // namespace

TableDefs::TableDefs(std::shared_ptr<detail::Connection> conn) : conn_(std::move(conn)) {}

void TableDefs::sync() const {
    const long long stamp = conn_->catalog().stamp();
    if (stamp == seenSchema_) return;
    seenSchema_ = stamp;
    items_.clear();
    for (const auto& e : conn_->catalog().entries()) {
        if (e.isView) continue;
        auto& slot = byFoldedName_[detail::FoldCase(e.name)];
        if (!slot || !slot->conn_) {
            slot = std::make_shared<TableDef>(e.name, e.system ? dbSystemObject : 0);
            slot->conn_ = conn_;
        }
        slot->loaded_ = false;  // reloaded on next use, keeping the objects handed out
        items_.push_back(slot);
    }
}

void TableDefs::Refresh() const {
    seenSchema_ = -1;
    sync();
}

int TableDefs::Count() const {
    sync();
    return static_cast<int>(items_.size());
}

TableDef& TableDefs::Item(int index) const {
    sync();
    if (index < 0 || index >= static_cast<int>(items_.size()))
        detail::RaiseJet(errors::ItemNotFound, "DAO.TableDefs", std::to_string(index));
    return *items_[static_cast<size_t>(index)];
}

TableDef* TableDefs::Find(std::string_view name) const {
    sync();
    for (const auto& t : items_)
        if (t->Name() == name) return t.get();
    for (const auto& t : items_)
        if (detail::EqualsNoCase(t->Name(), name)) return t.get();
    return nullptr;
}

TableDef& TableDefs::Item(std::string_view name) const {
    if (TableDef* t = Find(name)) return *t;
    detail::RaiseJet(errors::ItemNotFound, "DAO.TableDefs", name);
}

TableDefs::iterator TableDefs::begin() const {
    sync();
    return iterator(items_.begin());
}

TableDefs::iterator TableDefs::end() const {
    sync();
    return iterator(items_.end());
}

void TableDefs::Append(std::shared_ptr<TableDef> table) {
    if (!table || table->Name().empty()) detail::RaiseJet(errors::InvalidArgument, "DAO.TableDefs");
    if (table->conn_) detail::RaiseJet(errors::NameExists, "DAO.TableDefs", table->Name());
    for (const Field& f : table->fields_)
        if (!validType(f.Type())) detail::RaiseJet(errors::FieldDefinitionSyntax, "DAO.TableDefs", f.Name());
    conn_->catalog().createTable(table->definition());
    table->bind(conn_);
    auto& slot = byFoldedName_[detail::FoldCase(table->Name())];
    if (slot) retired_.push_back(slot);
    slot = std::move(table);
    seenSchema_ = -1;
}

void TableDefs::Delete(std::string_view name) {
    TableDef* t = Find(name);
    if (!t) detail::RaiseJet(errors::ItemNotFound, "DAO.TableDefs", name);
    conn_->catalog().dropTable(t->Name());
    auto it = byFoldedName_.find(detail::FoldCase(t->Name()));
    if (it != byFoldedName_.end()) {
        it->second->conn_.reset();
        retired_.push_back(it->second);
        byFoldedName_.erase(it);
    }
    seenSchema_ = -1;
}

}  // namespace jet
