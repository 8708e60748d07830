#pragma once
#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "platform/jet/Property.h"

namespace jet {

// The properties of a database, table or field. Names compare without regard to case.
class Properties {
public:
    int Count() const { return static_cast<int>(items_.size()); }
    Property& Item(int index);
    Property& Item(std::string_view name);  // 3270 when missing
    Property& operator()(int index) { return Item(index); }
    Property& operator()(std::string_view name) { return Item(name); }
    Property* Find(std::string_view name);
    // 3367 when a property of that name exists.
    void Append(std::shared_ptr<Property> property);
    void Delete(std::string_view name);

    auto begin() const { return items_.begin(); }
    auto end() const { return items_.end(); }

private:
    friend class Field;
    friend class TableDef;
    friend class Database;
    // Binds the collection to its owner in a stored database; later appends are written through.
    void attach(std::shared_ptr<detail::Connection> conn, std::string table, std::string column);
    // Replaces the engine's own read-only entries, keeping the user-defined ones.
    void setBuiltIns(std::vector<std::shared_ptr<Property>> builtIns);
    // Makes the user-defined entries those stored (name, type and value), keeping the objects
    // of the names that stay.
    void setUserDefined(const std::vector<std::pair<std::string, std::pair<int, vb::Variant>>>& stored);
    void store(Property& p);

    std::vector<std::shared_ptr<Property>> items_;
    std::shared_ptr<detail::Connection> conn_;
    std::string table_, column_;
};

}  // namespace jet
