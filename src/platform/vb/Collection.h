#pragma once
#include <cstdint>
#include <iterator>
#include <memory>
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
template <class T> class Collection {
    struct Node {
        std::string key;
        T value;
    };
    using Nodes = std::vector<std::unique_ptr<Node>>;

public:
    Collection() = default;
    Collection(Collection&&) noexcept = default;
    Collection& operator=(Collection&&) noexcept = default;

    std::int32_t Count() const { return static_cast<std::int32_t>(nodes_.size()); }

    // An empty key files the entry without key. At most one of before and after may be given.
    void Add(T value, std::string_view key = {}, const std::optional<IndexKey>& before = {},
             const std::optional<IndexKey>& after = {}) {
        if (before && after) Raise(err::InvalidProcedureCall);
        std::size_t at = nodes_.size();
        if (before) at = indexOf(*before);
        if (after) at = indexOf(*after) + 1;
        const std::string folded = LCase(key);
        if (!key.empty() && byKey_.count(folded)) Raise(err::KeyAlreadyExists);
        auto node = std::make_unique<Node>(Node{std::string(key), std::move(value)});
        if (!key.empty()) byKey_.emplace(folded, node.get());
        nodes_.insert(nodes_.begin() + static_cast<std::ptrdiff_t>(at), std::move(node));
    }

    T& Item(const IndexKey& ik) { return nodeAt(ik).value; }
    const T& Item(const IndexKey& ik) const { return nodeAt(ik).value; }
    T& operator[](const IndexKey& ik) { return Item(ik); }
    const T& operator[](const IndexKey& ik) const { return Item(ik); }

    // The key an entry was filed under ("" for none).
    const std::string& KeyOf(const IndexKey& ik) const { return nodeAt(ik).key; }

    // The entry filed under the key, or none; never raises.
    T* Find(std::string_view key) {
        const auto it = byKey_.find(LCase(key));
        return it == byKey_.end() ? nullptr : &it->second->value;
    }
    bool Exists(std::string_view key) const { return byKey_.count(LCase(key)) > 0; }

    void Remove(const IndexKey& ik) {
        const std::size_t i = indexOf(ik);
        if (!nodes_[i]->key.empty()) byKey_.erase(LCase(nodes_[i]->key));
        nodes_.erase(nodes_.begin() + static_cast<std::ptrdiff_t>(i));
    }

    void Clear() {
        nodes_.clear();
        byKey_.clear();
    }

    template <class NodeIt, class Value> class Iterator {
    public:
        using iterator_category = std::forward_iterator_tag;
        using value_type = T;
        using difference_type = std::ptrdiff_t;
        using pointer = Value*;
        using reference = Value&;
        Iterator() = default;
        explicit Iterator(NodeIt it) : it_(it) {}
        Value& operator*() const { return (*it_)->value; }
        Value* operator->() const { return &(*it_)->value; }
        Iterator& operator++() {
            ++it_;
            return *this;
        }
        Iterator operator++(int) {
            Iterator old = *this;
            ++it_;
            return old;
        }
        friend bool operator==(const Iterator&, const Iterator&) = default;

    private:
        NodeIt it_{};
    };
    using iterator = Iterator<typename Nodes::iterator, T>;
    using const_iterator = Iterator<typename Nodes::const_iterator, const T>;

    iterator begin() { return iterator(nodes_.begin()); }
    iterator end() { return iterator(nodes_.end()); }
    const_iterator begin() const { return const_iterator(nodes_.begin()); }
    const_iterator end() const { return const_iterator(nodes_.end()); }

private:
    std::size_t indexOf(const IndexKey& ik) const {
        if (ik.IsKey()) {
            const auto it = byKey_.find(LCase(ik.Key()));
            if (it == byKey_.end()) Raise(err::InvalidProcedureCall);
            for (std::size_t i = 0; i < nodes_.size(); ++i)
                if (nodes_[i].get() == it->second) return i;
        }
        if (ik.Position() < 1 || ik.Position() > Count()) Raise(err::SubscriptOutOfRange);
        return static_cast<std::size_t>(ik.Position() - 1);
    }

    // Nodes are owned through pointers, so a const collection can still hand out its entries.
    Node& nodeAt(const IndexKey& ik) const {
        if (ik.IsKey()) {
            const auto it = byKey_.find(LCase(ik.Key()));
            if (it == byKey_.end()) Raise(err::InvalidProcedureCall);
            return *it->second;
        }
        return *nodes_[indexOf(ik)];
    }

    Nodes nodes_;
    std::unordered_map<std::string, Node*> byKey_;
};

}  // namespace vb
