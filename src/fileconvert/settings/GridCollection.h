#pragma once
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

#include "platform/vb/Collection.h"
#include "platform/vb/Strings.h"

// The keyed list behind cGridColumns and cGridGroups: shared entries in display order, keys
// unique without regard to letter case, a running number that Add hands out as Index. Errors of
// the keyed list reach the caller (457 duplicate key, 5 missing key, 9 position out of range).
template <class Entry> class GridCollection {
public:
    using EntryPtr = std::shared_ptr<Entry>;

    // The first entry whose key, trimmed, equals the trimmed Key: compare 1 ignores letter case,
    // 0 compares exactly. None when no entry matches.
    EntryPtr Find(std::string_view Key, std::int32_t compare) const {
        const std::string wanted = vb::Trim(Key);
        // Keys are unique without regard to case, so while no key carries blanks the index answers
        // at once (a layout has some 190 columns and is searched for each of them).
        if (!blankKeys_ && !wanted.empty()) {
            if (!list_.Exists(wanted)) return nullptr;
            const EntryPtr& hit = list_.Item(wanted);
            return compare == 1 || hit->Key() == wanted ? hit : nullptr;
        }
        const vb::CompareMethod mode = compare == 1 ? vb::vbTextCompare : vb::vbBinaryCompare;
        for (const EntryPtr& e : list_)
            if (vb::StrComp(vb::Trim(e->Key()), wanted, mode) == 0) return e;
        return nullptr;
    }

    // Removes every entry; the running number goes on where it was.
    void Clear() { list_.Clear(); }

    EntryPtr Item(const vb::IndexKey& vIndexKey) const { return list_.Item(vIndexKey); }
    std::int32_t Count() const { return list_.Count(); }

    // Emptying the collection starts the running number again, so the next Add gives Index 1.
    void Remove(const vb::IndexKey& vIndexKey) {
        list_.Remove(vIndexKey);
        if (list_.Count() == 0) counter_ = 0;
    }

    auto begin() const { return list_.begin(); }
    auto end() const { return list_.end(); }

protected:
    // A new entry with the next running number as Index, filed under Key unless it is empty.
    // A duplicate key raises 457 after the number was taken.
    EntryPtr AddEntry(std::string_view Key) {
        ++counter_;
        auto entry = std::make_shared<Entry>();
        entry->Index(counter_);
        if (!Key.empty()) entry->Key(std::string(Key));
        list_.Add(entry, Key);
        blankKeys_ = blankKeys_ || vb::Trim(Key) != Key;
        return entry;
    }

    vb::Collection<EntryPtr> list_;

private:
    std::int32_t counter_ = 0;
    bool blankKeys_ = false;
};
