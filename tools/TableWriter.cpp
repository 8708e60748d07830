#include "TableWriter.h"

#include <stdexcept>

#include "platform/vb/VbError.h"

namespace installgen {

TableWriter::TableWriter(jet::Database& db, std::string_view table)
    : table_(table), rs_(db.OpenRecordset(table)) {}

void TableWriter::Add(FieldValues values) {
    std::string_view field = "(AddNew)";
    try {
        rs_->AddNew();
        for (const auto& [name, value] : values) {
            field = name;
            rs_->Fields(name).SetValue(value);
        }
        field = "(Update)";
        rs_->Update();
    } catch (const vb::VbError& e) {
        rs_->CancelUpdate();
        throw std::runtime_error(table_ + "." + std::string(field) + ": " + std::to_string(e.Number()) + " " +
                                 e.Description());
    }
}

}  // namespace installgen
