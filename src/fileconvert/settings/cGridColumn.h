#pragma once
#include <cstdint>
#include <string>

// The layout of one column of a list grid.
class cGridColumn {
public:
    // The field name the column shows.
    const std::string& Key() const { return key_; }
    void Key(std::string v) { key_ = std::move(v); }
    // Running number from cGridColumns::Add; identifies the column while the order is rebuilt.
    std::int32_t Index() const { return index_; }
    void Index(std::int32_t v) { index_ = v; }
    const std::string& Name() const { return name_; }
    void Name(std::string v) { name_ = std::move(v); }
    // A free number of the application, only copied by the model.
    std::int32_t number() const { return number_; }
    void number(std::int32_t v) { number_ = v; }
    // Visibility in the one-class view: 1 shown, 0 hidden, -1 locked (never offered).
    std::int32_t Valid() const { return valid_; }
    void Valid(std::int32_t v) { valid_ = v; }
    // Visibility in the all-classes view, same values.
    std::int32_t ValidAll() const { return validAll_; }
    void ValidAll(std::int32_t v) { validAll_ = v; }
    // Display position; 1 to n after cGridColumns::RebuildOrder.
    std::int32_t Order() const { return order_; }
    void Order(std::int32_t v) { order_ = v; }
    // Alignment code handed to the grid control.
    std::int32_t Align() const { return align_; }
    void Align(std::int32_t v) { align_ = v; }
    // Width in twips.
    std::int32_t Width() const { return width_; }
    void Width(std::int32_t v) { width_ = v; }
    // A sort or help column the grid must fetch although it is not shown.
    bool Hidden() const { return hidden_; }
    void Hidden(bool v) { hidden_ = v; }
    // Change mark; 0 whenever the column is read from a file.
    std::int32_t Action() const { return action_; }
    void Action(std::int32_t v) { action_ = v; }

private:
    std::string key_;
    std::int32_t index_ = 0;
    std::string name_;
    std::int32_t number_ = 0;
    std::int32_t valid_ = 0;
    std::int32_t validAll_ = 0;
    std::int32_t order_ = 0;
    std::int32_t align_ = 9;
    std::int32_t width_ = 1005;
    bool hidden_ = false;
    std::int32_t action_ = 0;
};
