#pragma once
#include <functional>
#include <memory>
#include <string_view>
#include <vector>

#include "platform/jet/CollectionIterator.h"
#include "platform/jet/Index.h"

namespace jet {

// The indexes of a table definition, in the order they were created.
class Indexes {
public:
    int Count() const { return static_cast<int>(items_.size()); }
    Index& Item(int index) const;
    Index& Item(std::string_view name) const;  // 3265 when missing
    Index& operator()(int index) const { return Item(index); }
    Index& operator()(std::string_view name) const { return Item(name); }
    Index* Find(std::string_view name) const;
    // 3284 for a name that is taken, 3283 for a second primary index, 3264 without fields;
    // a stored table gets the index at once (3022 when its rows already break it).
    void Append(std::shared_ptr<Index> index);
    void Delete(std::string_view name);
    void Refresh() {}

    using iterator = CollectionIterator<Index>;
    iterator begin() const { return iterator(items_.begin()); }
    iterator end() const { return iterator(items_.end()); }

private:
    friend class TableDef;
    std::vector<std::shared_ptr<Index>> items_;
    std::function<void(Index&)> onAppend_;
    std::function<void(Index&)> onDelete_;
};

}  // namespace jet
