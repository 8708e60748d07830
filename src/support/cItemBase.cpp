#include "support/cItemBase.h"

vb::Variant cItemBase::CompactValue::Get() const {
    switch (kind_) {
    case Kind::EmptyText: return std::string();
    case Kind::Currency: return vb::Currency{scaled_};
    case Kind::Other: break;
    }
    return *other_;
}

void cItemBase::CompactValue::Set(vb::Variant v) {
    if (const auto* text = v.getIf<std::string>(); text && text->empty()) {
        Reset();
    } else if (const auto* money = v.getIf<vb::Currency>()) {
        const std::int64_t scaled = money->scaled;
        Reset();
        kind_ = Kind::Currency;
        scaled_ = scaled;
    } else if (kind_ == Kind::Other) {
        *other_ = std::move(v);
    } else {
        other_ = new vb::Variant(std::move(v));
        kind_ = Kind::Other;
    }
}

void cItemBase::CompactValue::Reset() {
    if (kind_ == Kind::Other) delete other_;
    kind_ = Kind::EmptyText;
}
