#include "dbconvert/masters/cFieldRule.h"

#include "platform/jet/Recordset.h"
#include "platform/vb/Clock.h"
#include "platform/vb/Format.h"
#include "platform/vb/Strings.h"
#include "support/mUtilities.h"

cFieldRule cFieldRule::FromSource(std::string target, std::string source, vb::Variant (*convert)(const vb::Variant&)) {
    if (source.empty()) source = target;
    return cFieldRule(std::move(target),
                      [source = std::move(source), convert](jet::Recordset& rs) { return convert(rs.Fields(source).Value()); });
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

cFieldRule cFieldRule::Constant(std::string target, vb::Variant value) {
    return cFieldRule(std::move(target), [value = std::move(value)](jet::Recordset&) { return value; });
}

cFieldRule cFieldRule::Custom(std::string target, Compute compute) { return cFieldRule(std::move(target), std::move(compute)); }

vb::Variant cFieldRule::ToText(const vb::Variant& value) { return value.text(); }

vb::Variant cFieldRule::ToTrimmedText(const vb::Variant& value) { return vb::Trim(value.text()); }

vb::Variant cFieldRule::ToTextWithoutCrLf(const vb::Variant& value) { return RemoveCrLf(value.text()); }

vb::Variant cFieldRule::ToNumber(const vb::Variant& value) { return vb::Val(value.text()); }

vb::Variant cFieldRule::ToNumberElseMinusOne(const vb::Variant& value) {
    const double n = vb::Val(value.text());
    return n >= 0 ? vb::Variant(n) : vb::Variant(std::int16_t{-1});
}

vb::Variant cFieldRule::ToNumberElseNull(const vb::Variant& value) {
    const double n = vb::Val(value.text());
    return n >= 0 ? vb::Variant(n) : vb::Variant(vb::Null);
}

vb::Variant cFieldRule::ToNumberAboveZeroElseZero(const vb::Variant& value) {
    const double n = vb::Val(value.text());
    return n > 0 ? vb::Variant(n) : vb::Variant(std::int16_t{0});
}

vb::Variant cFieldRule::ToOneOrZero(const vb::Variant& value) {
    return std::int16_t{vb::Val(value.text()) != 0 ? std::int16_t{1} : std::int16_t{0}};
}

vb::Variant cFieldRule::ToZeroPaddedCode(const vb::Variant& value) {
    constexpr std::int32_t Width = 200;
    return vb::Left(value.text() + std::string(Width, '0'), Width);
}

vb::Variant cFieldRule::ToAsIsElseNow(const vb::Variant& value) {
    if (!value.text().empty()) return value;
    return vb::Format(vb::Variant(vb::Now()), "yyyy/mm/dd hh:mm:ss");
}
