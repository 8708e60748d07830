#include "platform/jet/Property.h"

#include "platform/jet/Catalog.h"
#include "platform/jet/Connection.h"
#include "platform/jet/JetError.h"

namespace jet {

Property::Property(std::string name, int type, vb::Variant value)
    : name_(std::move(name)), type_(type), value_(std::move(value)) {}

void Property::SetValue(const vb::Variant& value) {
    if (builtIn_) detail::RaiseJet(errors::InvalidOperation, "DAO.Property");
    value_ = value;
    if (conn_) conn_->catalog().setProperty(table_, column_, detail::PropertyMeta{column_, name_, type_, value_});
}

}  // namespace jet
