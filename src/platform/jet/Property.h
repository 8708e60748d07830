#pragma once
#include <memory>
#include <string>

#include "platform/vb/Variant.h"

namespace jet {

namespace detail {
class Connection;
}

// A named value of a database object. The properties the engine defines (Name, Type, Size,
// DefaultValue, ...) are read-only views here; user-defined ones (created with CreateProperty and
// appended) are kept in the catalogue and written through as soon as their owner exists there.
class Property {
public:
    Property(std::string name, int type, vb::Variant value);

    const std::string& Name() const { return name_; }
    int Type() const { return type_; }
    const vb::Variant& Value() const { return value_; }
    void SetValue(const vb::Variant& value);
    // False for the engine's own properties.
    bool Inherited() const { return builtIn_; }

private:
    friend class Properties;
    std::string name_;
    int type_;
    vb::Variant value_;
    bool builtIn_ = false;
    // Set once appended to an owner that is stored in a database.
    std::shared_ptr<detail::Connection> conn_;
    std::string table_, column_;
};

}  // namespace jet
