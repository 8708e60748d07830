#pragma once
#include <string>
#include <string_view>

#include "platform/vb/Variant.h"

namespace vb {

// The runtime's Format for the patterns this program writes.
//
// Date and time patterns (letters without regard to case): yyyy, yy, m, mm (month; minutes when it
// follows an hour or precedes a second), d, dd, h, hh, n, nn, s, ss; other characters, text in
// double quotes and a character after "\" are copied. The value is taken as a date (a text is read
// as CDate does).
//
// Number patterns: "#" and "0" digit places, "," anywhere in the integer part groups by three, "."
// is the decimal point and is kept even when no decimal follows ("###,##0.##" writes 1 as "1.").
// The value is rounded half away from zero on its 15-digit decimal form. Characters before the first
// and after the last digit place are copied.
//
// Null and Empty give ""; without pattern the answer is CStr.
std::string Format(const Variant& value, std::string_view pattern = {});

}  // namespace vb
