#pragma once
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/jet/CollectionIterator.h"
#include "platform/jet/TableDef.h"

namespace jet {

// The tables of a database in a stable order (by name without regard to case), system objects
// included (their Attributes carry dbSystemObject). Views (saved queries) are not tables.
// Names compare without regard to case; a missing name raises 3265.
class TableDefs {
public:
    int Count() const;
    TableDef& Item(int index) const;
    TableDef& Item(std::string_view name) const;
    TableDef& operator()(int index) const { return Item(index); }
    TableDef& operator()(std::string_view name) const { return Item(name); }
    TableDef* Find(std::string_view name) const;
    // Stores a draft table: 3010 when a table or view of that name exists, 3264 without fields.
    void Append(std::shared_ptr<TableDef> table);
    // Drops the table (3265 when missing).
    void Delete(std::string_view name);
    // Picks up tables created or dropped by SQL (also done by every access when the schema changed).
    void Refresh() const;

    using iterator = CollectionIterator<TableDef>;
    iterator begin() const;
    iterator end() const;

private:
    friend class Database;
    explicit TableDefs(std::shared_ptr<detail::Connection> conn);
    void sync() const;

    std::shared_ptr<detail::Connection> conn_;
    mutable std::vector<std::shared_ptr<TableDef>> items_;
    // Every object handed out stays alive as long as the collection, so references stay valid.
    mutable std::map<std::string, std::shared_ptr<TableDef>> byFoldedName_;
    mutable long long seenSchema_ = -1;
    std::vector<std::shared_ptr<TableDef>> retired_;  // dropped or replaced: kept for references
};

}  // namespace jet
