#include "platform/jet/TableMeta.h"

#include "platform/jet/TextCollation.h"

namespace jet::detail {

int TableMeta::findColumn(std::string_view column) const {
    for (size_t i = 0; i < columns.size(); ++i)
        if (columns[i].name == column) return static_cast<int>(i);
    for (size_t i = 0; i < columns.size(); ++i)
        if (EqualsNoCase(columns[i].name, column)) return static_cast<int>(i);
    return -1;
}

const IndexMeta* TableMeta::findIndex(std::string_view index) const {
    for (const IndexMeta& ix : indexes)
        if (EqualsNoCase(ix.name, index)) return &ix;
    return nullptr;
}

}  // namespace jet::detail
