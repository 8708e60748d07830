#include "dbconvert/masters/cFieldRule.h"

#include <algorithm>
#include <cmath>
#include <cstdint>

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
    // A text is trimmed where it lies, without a copy of it first; Null and Empty give "" at once.
    if (const std::string* text = value.getIf<std::string>()) return vb::Trim(*text);
    if (value.IsNull() || value.IsEmpty()) return std::string();
    return vb::Trim(value.text());
}

vb::Variant cFieldRule::ToTextWithoutCrLf(const vb::Variant& value) { return RemoveCrLf(value.text()); }

namespace {

// Whether the decimal expansion of d has fewer significant digits than limit has: d = m / 2^k
// exactly, and its decimal m * 5^k / 10^k, so the digits are those of m * 5^k. Such a number is
// written exactly in the runtime's text of that many digits and reads back unchanged.
bool ShortDecimal(double d, std::uint64_t limit) {
    double scaled = std::fabs(d);  // d * 2^k; doubling is exact
    std::uint64_t five = 1;        // 5^k
    for (int k = 0; k <= 26; ++k, scaled *= 2, five *= 5) {
        if (!(scaled < static_cast<double>(limit))) return false;  // also a NaN or an infinity
        if (scaled == std::trunc(scaled))
            return static_cast<unsigned __int128>(static_cast<std::uint64_t>(scaled)) * five < limit;
    }
    return false;
}

// The leading number of the value's text. A value whose text reads back as the same number is
// taken as it is, so that a row's numbers do not each make the round trip through a text.
double NumberOf(const vb::Variant& value) {
    constexpr std::uint64_t DoubleDigits = 1'000'000'000'000'000;  // 15, as a Double is written
    constexpr std::uint64_t SingleDigits = 10'000'000;             // 7, as a Single is written
    if (value.IsNull() || value.IsEmpty()) return 0;
    if (const std::string* text = value.getIf<std::string>()) return vb::Val(*text);
    if (value.holds<std::int32_t>()) return value.get<std::int32_t>();
    if (value.holds<std::int16_t>()) return value.get<std::int16_t>();
    if (value.holds<std::uint8_t>()) return value.get<std::uint8_t>();
    if (const double* d = value.getIf<double>(); d && ShortDecimal(*d, DoubleDigits)) return *d;
    if (const float* f = value.getIf<float>(); f && ShortDecimal(*f, SingleDigits)) return *f;
    // Four decimals of up to 15 digits: the nearest Double is written back as those digits.
    if (const vb::Currency* c = value.getIf<vb::Currency>();
        c && c->scaled > -static_cast<std::int64_t>(DoubleDigits) && c->scaled < static_cast<std::int64_t>(DoubleDigits))
        return c->toDouble();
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
