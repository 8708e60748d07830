#pragma once
#include <cstdint>
#include <string>

#include "platform/vb/Variant.h"

// Short spellings of the values the sample writers put into fields.
namespace installgen::values {

inline vb::Variant Long(int n) { return vb::Variant(static_cast<std::int32_t>(n)); }
inline vb::Variant Short(int n) { return vb::Variant(static_cast<std::int16_t>(n)); }
inline vb::Variant Text(std::string s) { return vb::Variant(std::move(s)); }
inline vb::Variant Day(int year, int month, int day, int hour = 0, int minute = 0) {
    return vb::Variant(vb::Date::fromParts(year, month, day, hour, minute));
}
inline vb::Variant Null() { return vb::Variant(vb::Null); }

}  // namespace installgen::values
