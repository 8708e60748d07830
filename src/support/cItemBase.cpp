#include "support/cItemBase.h"

cItemBase& cItemBase::operator=(const cItemBase& other) {
    if (this == &other) return *this;
    action_ = other.action_;
    index_ = other.index_;
    number_ = other.number_;
    order_ = other.order_;
    using_ = other.using_;
    visible_ = other.visible_;
    flags_ = other.flags_;
    rare_ = other.rare_ ? std::make_unique<RareTexts>(*other.rare_) : nullptr;
    name_ = other.name_;
    Value(other.Value());
    return *this;
}

vb::Variant cItemBase::Value() const {
    switch (valueKind_) {
    case ValueKind::EmptyText: return std::string();
    case ValueKind::Currency: return vb::Currency{scaled_};
    case ValueKind::Other: break;
    }
    return *other_;
}

void cItemBase::Value(vb::Variant v) {
    if (const auto* text = v.getIf<std::string>(); text && text->empty()) {
        ResetValue();
    } else if (const auto* money = v.getIf<vb::Currency>()) {
        const std::int64_t scaled = money->scaled;
        ResetValue();
        valueKind_ = ValueKind::Currency;
        scaled_ = scaled;
    } else if (valueKind_ == ValueKind::Other) {
        *other_ = std::move(v);
    } else {
        other_ = new vb::Variant(std::move(v));
        valueKind_ = ValueKind::Other;
    }
}

void cItemBase::ResetValue() {
    if (valueKind_ == ValueKind::Other) delete other_;
    valueKind_ = ValueKind::EmptyText;
}
