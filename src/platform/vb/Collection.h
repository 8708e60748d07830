#pragma once
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "platform/vb/Strings.h"
#include "platform/vb/Variant.h"
#include "platform/vb/VbError.h"

namespace vb {

// How a collection entry is addressed: a position (1 to Count) or a key (a text).
class IndexKey {
public:
    IndexKey(std::int32_t position) : position_(position) {}
    IndexKey(std::string_view key) : key_(key), isKey_(true) {}
    IndexKey(const char* key) : IndexKey(std::string_view(key)) {}
    IndexKey(const std::string& key) : IndexKey(std::string_view(key)) {}
    // A text is a key, any number a position (rounded as CLng); Null and Empty raise error 5.
    IndexKey(const Variant& v) {
        if (v.IsNull() || v.IsEmpty()) Raise(err::InvalidProcedureCall);
        if (v.IsString()) {
            key_ = v.get<std::string>();
            isKey_ = true;
        } else {
            position_ = v.toLong();
        }
    }

    bool IsKey() const { return isKey_; }
    std::int32_t Position() const { return position_; }
    const std::string& Key() const { return key_; }

private:
    std::int32_t position_ = 0;
    std::string key_;
    bool isKey_ = false;
};

// The runtime's keyed Collection: entries in insertion order, each optionally filed under a unique
// key. Keys compare without regard to letter case. Errors: 457 duplicate key, 5 missing key,
// 9 position out of range. Lookup by key and by position take constant time.
//
// Entries sit in one vector, so an entry filed without key (a file of a scanned tree: hundreds of
// thousands of them) costs its value and nothing more. Key texts are held beside the entries only
// once a key was filed, and the index maps a folded key to its position; an insertion or removal
// inside the list moves the positions behind it, as it moves the entries themselves.
template <class T> class Collection {
    using Values = std::vector<T>;

public:
    Collection() = default;
    Collection(Collection&&) noexcept = default;
    Collection& operator=(Collection&&) noexcept = default;

    std::int32_t Count() const { return static_cast<std::int32_t>(values_.size()); }

    // An empty key files the entry without key. At most one of before and after may be given.
    void Add(T value, std::string_view key = {}, const std::optional<IndexKey>& before = {},
             const std::optional<IndexKey>& after = {}) {
        if (before && after) Raise(err::InvalidProcedureCall);
        std::size_t at = values_.size();
        if (before) at = indexOf(*before);
        if (after) at = indexOf(*after) + 1;
        std::string folded;
        if (!key.empty()) {
            folded = LCase(key);
            if (byKey_.count(folded)) Raise(err::KeyAlreadyExists);
            if (!keyed_) keys_.resize(values_.size());
            keyed_ = true;
        }
        values_.insert(values_.begin() + static_cast<std::ptrdiff_t>(at), std::move(value));
        if (keyed_) keys_.insert(keys_.begin() + static_cast<std::ptrdiff_t>(at), std::string(key));
        if (at + 1 < values_.size()) Shift(at, 1);
        if (!key.empty()) byKey_.emplace(std::move(folded), at);
    }

    T& Item(const IndexKey& ik) { return values_[indexOf(ik)]; }
    const T& Item(const IndexKey& ik) const { return values_[indexOf(ik)]; }
    T& operator[](const IndexKey& ik) { return Item(ik); }
    const T& operator[](const IndexKey& ik) const { return Item(ik); }

    // The key an entry was filed under ("" for none).
    const std::string& KeyOf(const IndexKey& ik) const {
        static const std::string none;
        const std::size_t i = indexOf(ik);
        return keyed_ ? keys_[i] : none;
    }

    // The entry filed under the key, or none; never raises.
    T* Find(std::string_view key) {
        const auto it = byKey_.find(LCase(key));
        return it == byKey_.end() ? nullptr : &values_[it->second];
    }
    bool Exists(std::string_view key) const { return byKey_.count(LCase(key)) > 0; }

    void Remove(const IndexKey& ik) {
        const std::size_t i = indexOf(ik);
        if (keyed_) {
            if (!keys_[i].empty()) byKey_.erase(LCase(keys_[i]));
            keys_.erase(keys_.begin() + static_cast<std::ptrdiff_t>(i));
        }
        values_.erase(values_.begin() + static_cast<std::ptrdiff_t>(i));
        if (i < values_.size()) Shift(i + 1, -1);
    }

    void Clear() {
        values_.clear();
        keys_.clear();
        keyed_ = false;
        byKey_.clear();
    }

    using iterator = typename Values::iterator;
    using const_iterator = typename Values::const_iterator;

    iterator begin() { return values_.begin(); }
    iterator end() { return values_.end(); }
    const_iterator begin() const { return values_.begin(); }
    const_iterator end() const { return values_.end(); }

private:
    std::size_t indexOf(const IndexKey& ik) const {
        if (ik.IsKey()) {
            const auto it = byKey_.find(LCase(ik.Key()));
            if (it == byKey_.end()) Raise(err::InvalidProcedureCall);
            return it->second;
        }
        if (ik.Position() < 1 || ik.Position() > Count()) Raise(err::SubscriptOutOfRange);
        return static_cast<std::size_t>(ik.Position() - 1);
    }

    // Moves the filed positions from `from` on by one place up (+1) or down (-1).
    void Shift(std::size_t from, int by) {
        for (auto& [folded, position] : byKey_)
            if (position >= from) position = by > 0 ? position + 1 : position - 1;
    }

    Values values_;
    std::vector<std::string> keys_;  // beside values_ once a key was filed, "" for an entry without
    bool keyed_ = false;
    std::unordered_map<std::string, std::size_t> byKey_;
};

}  // namespace vb
