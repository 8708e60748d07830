#pragma once
#include <cstdint>
#include <memory>
#include <string>

#include "platform/jet/Fields.h"
#include "platform/jet/Indexes.h"
#include "platform/jet/Properties.h"

namespace jet {

namespace detail {
struct TableMeta;
}

// A table definition. Created with Database::CreateTableDef it is a draft: fields, indexes and
// properties are collected and the table is stored by TableDefs::Append. Taken from TableDefs it
// is stored: appending a field or index changes the table at once.
class TableDef {
public:
    explicit TableDef(std::string name = {}, std::int32_t attributes = 0);

    const std::string& Name() const { return name_; }
    void SetName(std::string name);  // drafts only
    // dbSystemObject for the catalogue and SQLite's own tables, 0 for user tables.
    std::int32_t Attributes() const { return attributes_; }
    void SetAttributes(std::int32_t attributes);
    bool Updatable() const { return (attributes_ & dbSystemObject) == 0; }
    // The number of rows of a stored table (-1 for a draft).
    long RecordCount() const;

    jet::Fields& Fields();
    jet::Indexes& Indexes();
    jet::Properties& Properties();

    // A new field (not yet appended). Size 0 for Text means 50 characters.
    std::shared_ptr<Field> CreateField(std::string name, int type = dbText, long size = 0) const;
    std::shared_ptr<Index> CreateIndex(std::string name) const;
    std::shared_ptr<Property> CreateProperty(std::string name, int type, vb::Variant value) const;

private:
    friend class TableDefs;
    friend class Database;

    // The definition of a draft, as the catalogue stores it.
    detail::TableMeta definition() const;
    void bind(std::shared_ptr<detail::Connection> conn);  // the table is stored from now on
    void loadFromCatalogue();
    void installHooks();

    std::string name_;
    std::int32_t attributes_;
    jet::Fields fields_;
    jet::Indexes indexes_;
    jet::Properties properties_;
    std::shared_ptr<detail::Connection> conn_;
    bool loaded_ = true;
};

}  // namespace jet
