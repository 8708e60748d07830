#pragma once
#include <cstdint>
#include <memory>
#include <string>

#include "platform/vb/Variant.h"

// The fields that group entries (cGroupItem) and sub-entries (cSubItem) of the item model share.
// Entries are shared objects: a collection hands out references to them, so a change made through
// one reference is seen through all.
class cItemBase {
protected:
    // A text most entries leave empty (an inventory holds hundreds of thousands of entries): held
    // apart, so that an empty one costs a pointer. Once set, the text stays the same object.
    class RareText {
    public:
        RareText() = default;
        RareText(const RareText& other) : text_(other.text_ ? std::make_unique<std::string>(*other.text_) : nullptr) {}
        RareText& operator=(const RareText& other) {
            if (this != &other) Set(other.Get());
            return *this;
        }
        RareText(RareText&&) noexcept = default;
        RareText& operator=(RareText&&) noexcept = default;
        const std::string& Get() const {
            static const std::string none;
            return text_ ? *text_ : none;
        }
        void Set(std::string text) {
            if (text_) *text_ = std::move(text);
            else if (!text.empty()) text_ = std::make_unique<std::string>(std::move(text));
        }

    private:
        std::unique_ptr<std::string> text_;
    };

public:
    // State bits: 0 untouched, callers mark handled entries with values above 0; Relocate sets bit 0.
    std::int32_t Action() const { return action_; }
    void Action(std::int32_t v) { action_ = v; }
    // Running number given by Add.
    std::int32_t Index() const { return index_; }
    void Index(std::int32_t v) { index_ = v; }
    // The key the entry was filed under, "" when none.
    const std::string& Key() const { return key_.Get(); }
    void Key(std::string v) { key_.Set(std::move(v)); }
    const std::string& Name() const { return name_; }
    void Name(std::string v) { name_ = std::move(v); }
    const std::string& Tag() const { return tag_.Get(); }
    void Tag(std::string v) { tag_.Set(std::move(v)); }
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
    std::int32_t number_ = 0;
    std::int32_t order_ = 0;
    std::int32_t using_ = 0;
    bool visible_ = false;
    bool flags_ = false;
    RareText key_;
    RareText tag_;
    std::string name_;
    vb::Variant value_{std::string()};
};
