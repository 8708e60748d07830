#pragma once
#include <algorithm>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "platform/vb/Collection.h"
#include "platform/vb/Strings.h"
#include "support/cSorts.h"

// The keyed list of the item model, shared by cGroupItems and cSubItems. Entries are held by
// reference (shared), in insertion order; keys are unique and compare without regard to letter
// case. Errors reach the caller: 457 duplicate key, 5 missing key, 9 position out of range.
template <class Entry> class ItemCollection {
public:
    using EntryPtr = std::shared_ptr<Entry>;

    std::int32_t BaseOrder() const { return baseOrder_; }
    void BaseOrder(std::int32_t v) { baseOrder_ = v; }
    std::int32_t BaseNumber() const { return baseNumber_; }
    void BaseNumber(std::int32_t v) { baseNumber_ = v; }
    // The Key of the entry last read through Item ("" for an entry without key).
    const std::string& LastAccessKey() const { return lastAccessKey_; }

    // The entry filed under LastAccessKey; error 5 when there is none.
    EntryPtr LastAccessItem() const { return list_.Item(lastAccessKey_); }

    // The first entry, in list order, whose Key (KeySearch 0) or Name (1), trimmed, equals the
    // trimmed text of vValue (compare 0 exactly, 1 without regard to case), or whose number (2)
    // or Index (3) as decimal text equals it exactly; none otherwise.
    EntryPtr FindItem(std::int32_t KeySearch, const vb::Variant& vValue, std::int32_t compare) const {
        if (vValue.IsNull() || KeySearch < 0 || KeySearch > 3) return nullptr;
        const std::string wanted = vb::Trim(vValue.text());
        const vb::CompareMethod mode = compare == 1 ? vb::vbTextCompare : vb::vbBinaryCompare;
        for (const EntryPtr& e : list_) {
            switch (KeySearch) {
            case 0: if (vb::StrComp(vb::Trim(e->Key()), wanted, mode) == 0) return e; break;
            case 1: if (vb::StrComp(vb::Trim(e->Name()), wanted, mode) == 0) return e; break;
            case 2: if (std::to_string(e->number()) == wanted) return e; break;
            case 3: if (std::to_string(e->Index()) == wanted) return e; break;
            }
        }
        return nullptr;
    }

    // Entries whose Action is above 0.
    std::int32_t TotalActionCount() const {
        return countIf([](const Entry& e) { return e.Action() > 0; });
    }
    // Entries whose Action lies between 0 and 3.
    std::int32_t ValidActionCount() const {
        return countIf([](const Entry& e) { return e.Action() >= 0 && e.Action() <= 3; });
    }

    // The largest number (0), Order (1) or Index (2), never below 0; for 0 never below BaseNumber.
    std::int32_t MaxProperty(std::int32_t KeyProperty) const {
        if (KeyProperty < 0 || KeyProperty > 2) return 0;
        std::int32_t best = KeyProperty == 0 ? std::max(baseNumber_, 0) : 0;
        for (const EntryPtr& e : list_)
            best = std::max(best, KeyProperty == 0 ? e->number() : KeyProperty == 1 ? e->Order() : e->Index());
        return best;
    }

    // Removes every entry; the running number goes on where it was.
    void Clear() { list_.Clear(); }

    // Puts the entries in the order of their Order (KeyAlignment other than 0) or number (0).
    // Every entry stays filed under the key it had; entries without key are moved as well.
    void Replace(std::int32_t KeyAlignment) {
        if (list_.Count() == 0) return;
        std::vector<std::pair<std::string, EntryPtr>> filed;
        for (const std::int32_t pos : sortedPositions(KeyAlignment)) filed.emplace_back(list_.KeyOf(pos), list_.Item(pos));
        list_.Clear();
        for (auto& [key, entry] : filed) list_.Add(std::move(entry), key);
    }

    // Renumbers in the sorted order without moving entries. KeyAlignment other than 0: Order from
    // BaseOrder up, bit 0 of Action set where Order changes. KeyAlignment 0: number from
    // BaseNumber + 1 up, skipping entries already below the next value; BaseNumber becomes the last
    // value handed out. Answers 0 (the renumbering cannot fail).
    std::int32_t Relocate(std::int32_t KeyAlignment) {
        if (list_.Count() == 0) return 0;
        const std::vector<std::int32_t> order = sortedPositions(KeyAlignment);
        if (KeyAlignment != 0) {
            std::int32_t next = baseOrder_;
            for (const std::int32_t pos : order) {
                Entry& e = *list_.Item(pos);
                if (e.Order() != next) {
                    e.Order(next);
                    e.Action(e.Action() | 1);
                }
                ++next;
            }
        } else {
            std::int32_t next = baseNumber_ + 1;
            for (const std::int32_t pos : order) {
                Entry& e = *list_.Item(pos);
                if (e.number() >= next) e.number(next++);
            }
            baseNumber_ = next - 1;
        }
        return 0;
    }

    // A new entry named sName with the next running number, filed under sKey unless it is empty.
    // A duplicate key raises error 457 after the running number was taken.
    EntryPtr Add(std::string_view sKey, std::string_view sName) {
        auto entry = std::make_shared<Entry>();
        ++counter_;
        entry->Name(std::string(sName));
        entry->Index(counter_);
        if (!sKey.empty()) entry->Key(std::string(sKey));
        list_.Add(entry, sKey);
        return entry;
    }

    // The entry at a position (1 to Count) or under a key; remembers its Key as LastAccessKey.
    EntryPtr Item(const vb::IndexKey& vIndexKey) {
        EntryPtr entry = list_.Item(vIndexKey);
        lastAccessKey_ = entry->Key();
        return entry;
    }

    std::int32_t Count() const { return list_.Count(); }

    // Removing the last entry starts the running number again at 1.
    void Remove(const vb::IndexKey& vIndexKey) {
        list_.Remove(vIndexKey);
        if (list_.Count() == 0) counter_ = 0;
    }

    auto begin() const { return list_.begin(); }
    auto end() const { return list_.end(); }

private:
    template <class Pred> std::int32_t countIf(Pred pred) const {
        std::int32_t n = 0;
        for (const EntryPtr& e : list_) n += pred(*e) ? 1 : 0;
        return n;
    }

    // Positions (1-based) in the order the Shell sort puts the sort values in. The sort compares
    // values only, so rows carry positions rather than Index values, which callers may have made
    // equal.
    std::vector<std::int32_t> sortedPositions(std::int32_t KeyAlignment) const {
        cSorts::Rows rows;
        std::int32_t pos = 0;
        for (const EntryPtr& e : list_) rows.push_back({++pos, KeyAlignment != 0 ? e->Order() : e->number()});
        cSorts::ShellSortNumbers2Dimension(rows, 1, 0);
        std::vector<std::int32_t> out;
        for (const auto& row : rows) out.push_back(row[0]);
        return out;
    }

    vb::Collection<EntryPtr> list_;
    std::int32_t counter_ = 0;
    std::int32_t baseNumber_ = 0;
    std::string lastAccessKey_;
    std::int32_t baseOrder_ = 0;
};
