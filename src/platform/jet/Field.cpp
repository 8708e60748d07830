#include "platform/jet/Field.h"

#include "platform/jet/Catalog.h"
#include "platform/jet/Connection.h"
#include "platform/jet/JetError.h"
#include "platform/jet/RecordsetImpl.h"
#include "platform/jet/TableMeta.h"
#include "platform/jet/ValueCodec.h"
#include "platform/vb/VbError.h"

namespace jet {

namespace {
constexpr std::int32_t kReported = dbFixedField | dbVariableField | dbUpdatableField;

// Raises 3219 for the value of a field outside a recordset; declared as answering one (it never
// does), so that Value jumps to it instead of keeping a frame for a call.
[[gnu::noinline]] const vb::Variant& outsideRecordset() { detail::RaiseJet(errors::InvalidOperation, "DAO.Field"); }

bool variableWidth(int type) { return type == dbText || type == dbMemo || type == dbBinary || type == dbLongBinary; }
}  // namespace

Field::Field(std::string name, int type, long size)
    : name_(std::move(name)), type_(type), size_(type == dbText && size <= 0 ? 50 : size) {}

void Field::requireDetached() const {
    if (conn_ || inRecordset_) detail::RaiseJet(errors::InvalidOperation, "DAO.Field");
}

void Field::SetName(std::string name) {
    requireDetached();
    name_ = std::move(name);
}

void Field::SetType(int type) {
    requireDetached();
    type_ = type;
    if (type == dbText && size_ <= 0) size_ = 50;
}

long Field::Size() const {
    if (type_ == dbText || type_ == dbBinary) return size_;
    return detail::ValueCodec::FixedSize(type_);
}

void Field::SetSize(long size) {
    requireDetached();
    size_ = size;
}

std::int32_t Field::Attributes() const {
    if (inIndex_) return attributes_;
    const bool counter = (attributes_ & dbAutoIncrField) != 0;
    return (attributes_ & ~kReported) | (variableWidth(type_) ? dbVariableField : dbFixedField) |
           (counter ? 0 : dbUpdatableField);
}

void Field::SetAttributes(std::int32_t attributes) {
    if (inIndex_) {
        attributes_ = attributes;
        return;
    }
    if (inRecordset_ || (conn_ && ((attributes ^ attributes_) & dbAutoIncrField)))
        detail::RaiseJet(errors::InvalidOperation, "DAO.Field");
    attributes_ = attributes & ~kReported;
    if (conn_) storeDefinition();
}

void Field::SetDefaultValue(std::string expression) {
    if (inRecordset_) detail::RaiseJet(errors::InvalidOperation, "DAO.Field");
    defaultValue_ = std::move(expression);
    if (conn_) storeDefinition();
}

void Field::SetAllowZeroLength(bool allow) {
    if (inRecordset_) detail::RaiseJet(errors::InvalidOperation, "DAO.Field");
    allowZeroLength_ = allow;
    if (conn_) storeDefinition();
}

void Field::SetRequired(bool required) {
    if (inRecordset_) detail::RaiseJet(errors::InvalidOperation, "DAO.Field");
    required_ = required;
    if (conn_) storeDefinition();
}

const vb::Variant& Field::Value() const {
    if (!rs_) return outsideRecordset();
    return rs_->value(slot_);
}

void Field::SetValue(const vb::Variant& value) {
    if (!rs_) detail::RaiseJet(errors::InvalidOperation, "DAO.Field");
    try {
        rs_->setValue(*this, value);
    } catch (const vb::VbError&) {
        rs_->onError();  // writes batched before the error stay
        throw;
    }
}

jet::Properties& Field::Properties() {
    auto p = [](const char* name, int type, vb::Variant v) { return std::make_shared<Property>(name, type, std::move(v)); };
    properties_.setBuiltIns({
        p("Name", dbText, name_),
        p("Type", dbInteger, static_cast<std::int16_t>(type_)),
        p("Size", dbLong, static_cast<std::int32_t>(Size())),
        p("Attributes", dbLong, Attributes()),
        p("DefaultValue", dbText, defaultValue_),
        p("AllowZeroLength", dbBoolean, allowZeroLength_),
        p("Required", dbBoolean, required_),
        p("OrdinalPosition", dbInteger, static_cast<std::int16_t>(ordinal_)),
        p("SourceTable", dbText, sourceTable_),
        p("SourceField", dbText, sourceField_),
    });
    return properties_;
}

std::shared_ptr<Property> Field::CreateProperty(std::string name, int type, vb::Variant value) const {
    return std::make_shared<Property>(std::move(name), type, std::move(value));
}

detail::ColumnMeta Field::columnMeta() const {
    detail::ColumnMeta c;
    c.name = name_;
    c.type = type_;
    c.size = type_ == dbText || type_ == dbBinary ? size_ : 0;
    c.attributes = attributes_;
    c.allowZeroLength = allowZeroLength_;
    c.required = required_;
    c.defaultValue = defaultValue_;
    return c;
}

void Field::assign(const detail::ColumnMeta& c, int ordinal) {
    name_ = c.name;
    type_ = c.type;
    size_ = c.size;
    attributes_ = c.attributes;
    allowZeroLength_ = c.allowZeroLength;
    required_ = c.required;
    defaultValue_ = c.defaultValue;
    ordinal_ = ordinal;
}

void Field::storeDefinition() { conn_->catalog().updateColumn(table_, columnMeta()); }

}  // namespace jet
