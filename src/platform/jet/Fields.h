#pragma once
#include <cstdint>
#include <cstring>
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
        if (Field* f = guess(name)) return f;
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
    // The field of that name when it is the one after the last found, else nullptr. Loops that visit
    // every field in order, row after row, find each one there (the first after the last); a field
    // that repeats an earlier field's name is never the answer. Checked without a call, so that a
    // hit costs a few instructions.
    Field* guess(std::string_view name) const {
        const Named& at = named_[hint_];
        if (!at.first) return nullptr;
        const std::string& held = at.field->Name();
        if (held.size() != name.size() || !SameBytes(held.data(), name.data(), name.size())) return nullptr;
        hint_ = at.next;
        return at.field;
    }

    struct Hash {
        using is_transparent = void;
        size_t operator()(std::string_view s) const { return std::hash<std::string_view>{}(s); }
    };
    std::vector<std::shared_ptr<Field>> items_;
    std::unordered_map<std::string, int, Hash, std::equal_to<>> exact_;   // name as written
    std::unordered_map<std::string, int, Hash, std::equal_to<>> folded_;  // name case-folded
    // Per field (one empty entry for no fields): the field, whether no earlier field has its name,
    // and the position a look-up looks at next (after the last field, the first).
    struct Named {
        Field* field = nullptr;
        size_t next = 0;
        bool first = false;
    };
    std::vector<Named> named_ = std::vector<Named>(1);
    mutable size_t hint_ = 0;  // where the next look-up by name looks first

    // Equal bytes, compared a word at a time (field names are short).
    static bool SameBytes(const char* a, const char* b, size_t n) {
        if (n >= 8) {
            for (size_t i = 0; i + 8 < n; i += 8)
                if (Word<std::uint64_t>(a + i) != Word<std::uint64_t>(b + i)) return false;
            return Word<std::uint64_t>(a + n - 8) == Word<std::uint64_t>(b + n - 8);
        }
        if (n >= 4) return Word<std::uint32_t>(a) == Word<std::uint32_t>(b) && Word<std::uint32_t>(a + n - 4) == Word<std::uint32_t>(b + n - 4);
        for (size_t i = 0; i < n; ++i)
            if (a[i] != b[i]) return false;
        return true;
    }
    template <class W> static W Word(const char* p) {
        W w;
        std::memcpy(&w, p, sizeof w);
        return w;
    }
    // Called before a field joins the collection (stores it when the owner is stored).
    std::function<void(Field&)> onAppend_;
    std::function<void(Field&)> onDelete_;
};

}  // namespace jet
