#pragma once
#include <initializer_list>
#include <memory>
#include <string>
#include <string_view>
#include <utility>

#include "platform/jet/Database.h"
#include "platform/vb/Variant.h"

namespace installgen {

using FieldValues = std::initializer_list<std::pair<std::string_view, vb::Variant>>;

// Adds rows to one table through an updatable recordset. Fields not named keep their defaults.
class TableWriter {
public:
    TableWriter(jet::Database& db, std::string_view table);

    // Adds one row; a refused value or row is reported with the table and field
    // (std::runtime_error).
    void Add(FieldValues values);

private:
    std::string table_;
    std::shared_ptr<jet::Recordset> rs_;
};

}  // namespace installgen
