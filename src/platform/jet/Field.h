#pragma once
#include <cstdint>
#include <memory>
#include <string>

#include "platform/jet/Constants.h"
#include "platform/jet/Properties.h"
#include "platform/vb/Variant.h"

namespace jet {

class RecordsetImpl;
namespace detail {
struct ColumnMeta;
}

// A column: of a table definition (its definition, written through to the catalogue once the table
// is stored), of an index (Name and Attributes dbDescending), or of a recordset (definition of the
// base column plus the Value of the current row).
//
// Size counts characters for Text (1..255). Attributes report dbFixedField or dbVariableField,
// dbUpdatableField (except for a counter) and dbAutoIncrField (16) for a counter.
class Field {
public:
    explicit Field(std::string name = {}, int type = dbText, long size = 0);

    const std::string& Name() const { return name_; }
    void SetName(std::string name);
    int Type() const { return type_; }
    void SetType(int type);
    long Size() const;
    void SetSize(long size);
    std::int32_t Attributes() const;
    void SetAttributes(std::int32_t attributes);
    // The default as expression text: "0", "-1", "False", "\"\"" or empty for none.
    const std::string& DefaultValue() const { return defaultValue_; }
    void SetDefaultValue(std::string expression);
    bool AllowZeroLength() const { return allowZeroLength_; }
    void SetAllowZeroLength(bool allow);
    bool Required() const { return required_; }
    void SetRequired(bool required);
    int OrdinalPosition() const { return ordinal_; }
    // The stored table and column behind a recordset field (empty for a computed column).
    const std::string& SourceTable() const { return sourceTable_; }
    const std::string& SourceField() const { return sourceField_; }

    // Value of the current row of the recordset (3021 without one, 3219 outside a recordset).
    const vb::Variant& Value() const;
    // Converts to the field's type at once (3421, 3349 for a number out of range, 3163 for a text
    // longer than Size); Required and AllowZeroLength are checked by Update.
    void SetValue(const vb::Variant& value);

    jet::Properties& Properties();
    std::shared_ptr<Property> CreateProperty(std::string name, int type, vb::Variant value) const;

private:
    friend class Fields;
    friend class TableDef;
    friend class TableDefs;
    friend class Index;
    friend class RecordsetImpl;

    void requireDetached() const;
    void storeDefinition();
    detail::ColumnMeta columnMeta() const;
    // Takes the stored definition of a column (of a table being loaded).
    void assign(const detail::ColumnMeta& column, int ordinal);

    std::string name_;
    int type_;
    long size_;
    std::int32_t attributes_ = 0;  // only the bits a caller can set (dbAutoIncrField, ...)
    std::string defaultValue_;
    bool allowZeroLength_ = false;
    bool required_ = false;
    int ordinal_ = 0;
    std::string sourceTable_, sourceField_;
    bool inRecordset_ = false;
    bool inIndex_ = false;
    jet::Properties properties_;

    // Stored field of a table: setters write through.
    std::shared_ptr<detail::Connection> conn_;
    std::string table_;
    // Field of a recordset: its slot in the current row.
    RecordsetImpl* rs_ = nullptr;
    int slot_ = -1;
};

}  // namespace jet
