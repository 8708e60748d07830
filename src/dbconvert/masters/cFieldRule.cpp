#include "dbconvert/masters/cFieldRule.h"

#include <algorithm>
#include <cmath>

#include "platform/jet/Recordset.h"
#include "platform/vb/Clock.h"
#include "platform/vb/Format.h"
#include "platform/vb/Strings.h"
#include "support/mUtilities.h"

cFieldRule cFieldRule::FromSource(std::string target, std::string source, vb::Variant (*convert)(const vb::Variant&)) {
    if (source.empty()) source = target;
    cFieldRule rule(std::move(target), [source, convert](jet::Recordset& rs) { return convert(rs.Fields(source).Value()); });
    rule.source_ = std::move(source);
    rule.convert_ = convert;
    return rule;
}

cFieldRule cFieldRule::AsIs(std::string target, std::string source) {
    return FromSource(std::move(target), std::move(source), [](const vb::Variant& v) { return v; });
}

cFieldRule cFieldRule::Text(std::string target, std::string source) {
    return FromSource(std::move(target), std::move(source), &ToText);
}

cFieldRule cFieldRule::TrimmedText(std::string target, std::string source) {
    return FromSource(std::move(target), std::move(source), &ToTrimmedText);
}

cFieldRule cFieldRule::WithoutCrLf(std::string target, std::string source) {
    return FromSource(std::move(target), std::move(source), &ToTextWithoutCrLf);
}

cFieldRule cFieldRule::Number(std::string target, std::string source) {
    return FromSource(std::move(target), std::move(source), &ToNumber);
}

cFieldRule cFieldRule::NumberElseMinusOne(std::string target, std::string source) {
    return FromSource(std::move(target), std::move(source), &ToNumberElseMinusOne);
}

cFieldRule cFieldRule::NumberElseNull(std::string target, std::string source) {
    return FromSource(std::move(target), std::move(source), &ToNumberElseNull);
}

cFieldRule cFieldRule::NumberAboveZeroElseZero(std::string target, std::string source) {
    return FromSource(std::move(target), std::move(source), &ToNumberAboveZeroElseZero);
}

cFieldRule cFieldRule::OneOrZero(std::string target, std::string source) {
    return FromSource(std::move(target), std::move(source), &ToOneOrZero);
}

cFieldRule cFieldRule::ZeroPaddedCode(std::string target, std::string source) {
    return FromSource(std::move(target), std::move(source), &ToZeroPaddedCode);
}

cFieldRule cFieldRule::AsIsElseNow(std::string target, std::string source) {
    return FromSource(std::move(target), std::move(source), &ToAsIsElseNow);
}

cFieldRule cFieldRule::Converted(std::string target, std::string source, vb::Variant (*convert)(const vb::Variant&)) {
    return FromSource(std::move(target), std::move(source), convert);
}

cFieldRule cFieldRule::Constant(std::string target, vb::Variant value) {
    return cFieldRule(std::move(target), [value = std::move(value)](jet::Recordset&) { return value; });
}

cFieldRule cFieldRule::Custom(std::string target, Compute compute) { return cFieldRule(std::move(target), std::move(compute)); }

vb::Variant cFieldRule::ToText(const vb::Variant& value) { return value.text(); }

vb::Variant cFieldRule::ToTrimmedText(const vb::Variant& value) {
    // A text is trimmed where it lies, without a copy of it first.
    return value.IsString() ? vb::Trim(value.get<std::string>()) : vb::Trim(value.text());
}

vb::Variant cFieldRule::ToTextWithoutCrLf(const vb::Variant& value) { return RemoveCrLf(value.text()); }

namespace {

// The leading number of the value's text. Whole numbers and Null are taken as they are: their text
// reads back the same, so the round trip through a text is saved on every row.
double NumberOf(const vb::Variant& value) {
    if (value.IsNull() || value.IsEmpty()) return 0;
    if (value.holds<std::int32_t>()) return value.get<std::int32_t>();
    if (value.holds<std::int16_t>()) return value.get<std::int16_t>();
    if (value.holds<std::uint8_t>()) return value.get<std::uint8_t>();
    // A whole double below 10^15 is written with all its digits, so it too reads back unchanged.
    if (value.holds<double>()) {
        const double d = value.get<double>();
        if (d == std::trunc(d) && std::fabs(d) < 1e15) return d;
    }
    return vb::Val(value.text());
}

}  // namespace

vb::Variant cFieldRule::ToNumber(const vb::Variant& value) { return NumberOf(value); }

vb::Variant cFieldRule::ToNumberElseMinusOne(const vb::Variant& value) {
    const double n = NumberOf(value);
    return n >= 0 ? vb::Variant(n) : vb::Variant(std::int16_t{-1});
}

vb::Variant cFieldRule::ToNumberElseNull(const vb::Variant& value) {
    const double n = NumberOf(value);
    return n >= 0 ? vb::Variant(n) : vb::Variant(vb::Null);
}

vb::Variant cFieldRule::ToNumberAboveZeroElseZero(const vb::Variant& value) {
    const double n = NumberOf(value);
    return n > 0 ? vb::Variant(n) : vb::Variant(std::int16_t{0});
}

vb::Variant cFieldRule::ToOneOrZero(const vb::Variant& value) {
    return std::int16_t{NumberOf(value) != 0 ? std::int16_t{1} : std::int16_t{0}};
}

vb::Variant cFieldRule::ToZeroPaddedCode(const vb::Variant& value) {
    constexpr std::int32_t Width = 200;
    std::string code = value.text();
    // Codes are ASCII as a rule: bytes are characters, so they need not be counted one by one.
    if (std::all_of(code.begin(), code.end(), [](char c) { return static_cast<unsigned char>(c) < 0x80; })) {
        code.resize(Width, '0');
        return code;
    }
    return vb::Left(code + std::string(Width, '0'), Width);
}

vb::Variant cFieldRule::ToAsIsElseNow(const vb::Variant& value) {
    // Only Null, Empty and the empty text have an empty text form.
    const bool empty = value.IsNull() || value.IsEmpty() || (value.IsString() && value.get<std::string>().empty());
    if (!empty) return value;
    return vb::Format(vb::Variant(vb::Now()), "yyyy/mm/dd hh:mm:ss");
}
