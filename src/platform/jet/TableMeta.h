#pragma once
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/jet/Constants.h"
#include "platform/vb/Variant.h"

namespace jet::detail {

// The next number of a counter column and its step; shared by every user of the column on one
// connection and written to the catalogue with the batch that used it.
struct CounterState {
    std::int64_t next = 1;
    std::int64_t step = 1;
    bool dirty = false;
};

// What the engine knows of a column beyond SQLite's own schema.
struct ColumnMeta {
    std::string name;
    int type = dbText;
    long size = 0;                 // characters for Text; 0 otherwise (Field::Size reports the type's width)
    std::int32_t attributes = 0;   // the bits a caller set (dbAutoIncrField, ...)
    bool allowZeroLength = false;
    bool required = false;
    std::string defaultValue;      // expression text
    std::shared_ptr<CounterState> counter;  // counters only

    bool isCounter() const { return (attributes & dbAutoIncrField) != 0; }
};

struct IndexMeta {
    std::string name;
    std::string sqlName;  // SQLite's name of the index ("table.index")
    bool primary = false, unique = false, required = false, ignoreNulls = false;
    std::vector<std::string> columns;
    std::vector<bool> descending;
};

// A user-defined property: of the table when column is empty, else of that column.
struct PropertyMeta {
    std::string column;
    std::string name;
    int type = dbText;
    vb::Variant value;
};

struct TableMeta {
    std::string name;
    bool isView = false;
    bool system = false;
    std::vector<ColumnMeta> columns;
    std::vector<IndexMeta> indexes;
    std::vector<PropertyMeta> properties;

    // Position of the column (names without regard to case), -1 when missing.
    int findColumn(std::string_view column) const;
    const IndexMeta* findIndex(std::string_view index) const;
};

}  // namespace jet::detail
