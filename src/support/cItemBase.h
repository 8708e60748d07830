#pragma once
#include <cstdint>
#include <string>

#include "platform/vb/Variant.h"

// The fields that group entries (cGroupItem) and sub-entries (cSubItem) of the item model share.
// Entries are shared objects: a collection hands out references to them, so a change made through
// one reference is seen through all.
class cItemBase {
public:
    // State bits: 0 untouched, callers mark handled entries with values above 0; Relocate sets bit 0.
    std::int32_t Action() const { return action_; }
    void Action(std::int32_t v) { action_ = v; }
    // Running number given by Add.
    std::int32_t Index() const { return index_; }
    void Index(std::int32_t v) { index_ = v; }
    // The key the entry was filed under, "" when none.
    const std::string& Key() const { return key_; }
    void Key(std::string v) { key_ = std::move(v); }
    const std::string& Name() const { return name_; }
    void Name(std::string v) { name_ = std::move(v); }
    const std::string& Tag() const { return tag_; }
    void Tag(std::string v) { tag_ = std::move(v); }
    // Sorted and renumbered by Replace/Relocate with KeyAlignment 0.
    std::int32_t number() const { return number_; }
    void number(std::int32_t v) { number_ = v; }
    // Display order, sorted and renumbered by Replace/Relocate with KeyAlignment other than 0.
    std::int32_t Order() const { return order_; }
    void Order(std::int32_t v) { order_ = v; }
    std::int32_t Using() const { return using_; }
    void Using(std::int32_t v) { using_ = v; }
    // The payload; an empty text at creation.
    const vb::Variant& Value() const { return value_; }
    void Value(vb::Variant v) { value_ = std::move(v); }
    bool Visible() const { return visible_; }
    void Visible(bool v) { visible_ = v; }
    bool Flags() const { return flags_; }
    void Flags(bool v) { flags_ = v; }

private:
    std::int32_t action_ = 0;
    std::int32_t index_ = 0;
    std::string key_;
    std::string name_;
    std::string tag_;
    std::int32_t number_ = 0;
    std::int32_t order_ = 0;
    std::int32_t using_ = 0;
    vb::Variant value_{std::string()};
    bool visible_ = false;
    bool flags_ = false;
};
