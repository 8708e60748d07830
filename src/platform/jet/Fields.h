#pragma once
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "platform/jet/CollectionIterator.h"
#include "platform/jet/Field.h"

namespace jet {

// An ordered collection of fields; names compare without regard to case (the first of equal
// names wins). Missing items raise 3265.
class Fields {
public:
    int Count() const { return static_cast<int>(items_.size()); }
    Field& Item(int index) const;
    Field& Item(std::string_view name) const;
    Field& operator()(int index) const { return Item(index); }
    Field& operator()(std::string_view name) const { return Item(name); }
    Field& operator[](int index) const { return Item(index); }
    Field& operator[](std::string_view name) const { return Item(name); }
    // nullptr when there is no field of that name.
    Field* Find(std::string_view name) const {
        // Loops that visit every field in order, row after row, find each one at the position after
        // the last (the first after the last); a field that repeats an earlier field's name is never
        // the answer.
        const size_t at = hint_ < firstOfName_.size() ? hint_ : 0;
        if (at < firstOfName_.size()) {
            Field* f = firstOfName_[at];
            if (f && f->Name() == name) {
                hint_ = at + 1;
                return f;
            }
        }
        return lookUp(name);
    }
    // 3191 for a name that is taken; a stored table gets the column at once.
    void Append(std::shared_ptr<Field> field);
    void Delete(std::string_view name);
    void Refresh() {}

    using iterator = CollectionIterator<Field>;
    iterator begin() const { return iterator(items_.begin()); }
    iterator end() const { return iterator(items_.end()); }

private:
    friend class TableDef;
    friend class TableDefs;
    friend class Index;
    friend class RecordsetImpl;

    void add(std::shared_ptr<Field> field);  // no checks, no hooks
    void reindex();
    Field* lookUp(std::string_view name) const;  // through the maps of names

    struct Hash {
        using is_transparent = void;
        size_t operator()(std::string_view s) const { return std::hash<std::string_view>{}(s); }
    };
    std::vector<std::shared_ptr<Field>> items_;
    std::unordered_map<std::string, int, Hash, std::equal_to<>> exact_;   // name as written
    std::unordered_map<std::string, int, Hash, std::equal_to<>> folded_;  // name case-folded
    mutable size_t hint_ = 0;        // where the next lookup by name looks first
    std::vector<Field*> firstOfName_;  // per field: the field when no earlier field has its name, else nullptr
    // Called before a field joins the collection (stores it when the owner is stored).
    std::function<void(Field&)> onAppend_;
    std::function<void(Field&)> onDelete_;
};

}  // namespace jet
