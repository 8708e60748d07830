#pragma once
#include <array>
#include <cstdint>
#include <memory>
#include <string>

#include "platform/vb/Variant.h"

// The fields that group entries (cGroupItem) and sub-entries (cSubItem) of the item model share.
// Entries are shared objects: a collection hands out references to them, so a change made through
// one reference is seen through all.
//
// An inventory holds an entry per file of a shop's tree (hundreds of thousands), so an entry is
// kept small: the texts most entries leave empty share one block held apart, and the payload keeps
// its two common forms (an empty text, a file's size) without a Variant of its own.
class cItemBase {
protected:
    // Texts held in the shared rare block; a subclass may use Extra.
    enum class RareField { Key, Tag, Extra };

    const std::string& Rare(RareField field) const { return rare_.Get(field); }
    void Rare(RareField field, std::string text) { rare_.Set(field, std::move(text)); }

private:
    // The rare texts of an entry: nothing while all are empty; once one is set, the block stays.
    class RareBlock {
    public:
        RareBlock() = default;
        RareBlock(const RareBlock& other) : texts_(other.texts_ ? std::make_unique<Texts>(*other.texts_) : nullptr) {}
        RareBlock& operator=(const RareBlock& other) {
            if (this != &other) texts_ = other.texts_ ? std::make_unique<Texts>(*other.texts_) : nullptr;
            return *this;
        }
        RareBlock(RareBlock&&) noexcept = default;
        RareBlock& operator=(RareBlock&&) noexcept = default;
        const std::string& Get(RareField field) const {
            static const std::string none;
            return texts_ ? (*texts_)[static_cast<std::size_t>(field)] : none;
        }
        void Set(RareField field, std::string text) {
            if (!texts_) {
                if (text.empty()) return;
                texts_ = std::make_unique<Texts>();
            }
            (*texts_)[static_cast<std::size_t>(field)] = std::move(text);
        }

    private:
        using Texts = std::array<std::string, 3>;
        std::unique_ptr<Texts> texts_;
    };

    // The payload in sixteen bytes: the empty text and a Currency are held in place, any other
    // value apart.
    class CompactValue {
    public:
        CompactValue() = default;
        CompactValue(const CompactValue& other) { Set(other.Get()); }
        CompactValue& operator=(const CompactValue& other) {
            if (this != &other) Set(other.Get());
            return *this;
        }
        ~CompactValue() { Reset(); }
        vb::Variant Get() const;
        void Set(vb::Variant v);

    private:
        enum class Kind : std::uint8_t { EmptyText, Currency, Other };
        void Reset();

        Kind kind_ = Kind::EmptyText;
        union {
            std::int64_t scaled_ = 0;
            vb::Variant* other_;  // owned
        };
    };

public:
    // State bits: 0 untouched, callers mark handled entries with values above 0; Relocate sets bit 0.
    std::int32_t Action() const { return action_; }
    void Action(std::int32_t v) { action_ = v; }
    // Running number given by Add.
    std::int32_t Index() const { return index_; }
    void Index(std::int32_t v) { index_ = v; }
    // The key the entry was filed under, "" when none.
    const std::string& Key() const { return Rare(RareField::Key); }
    void Key(std::string v) { Rare(RareField::Key, std::move(v)); }
    const std::string& Name() const { return name_; }
    void Name(std::string v) { name_ = std::move(v); }
    const std::string& Tag() const { return Rare(RareField::Tag); }
    void Tag(std::string v) { Rare(RareField::Tag, std::move(v)); }
    // Sorted and renumbered by Replace/Relocate with KeyAlignment 0.
    std::int32_t number() const { return number_; }
    void number(std::int32_t v) { number_ = v; }
    // Display order, sorted and renumbered by Replace/Relocate with KeyAlignment other than 0.
    std::int32_t Order() const { return order_; }
    void Order(std::int32_t v) { order_ = v; }
    std::int32_t Using() const { return using_; }
    void Using(std::int32_t v) { using_ = v; }
    // The payload; an empty text at creation.
    vb::Variant Value() const { return value_.Get(); }
    void Value(vb::Variant v) { value_.Set(std::move(v)); }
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
    RareBlock rare_;
    std::string name_;
    CompactValue value_;
};
