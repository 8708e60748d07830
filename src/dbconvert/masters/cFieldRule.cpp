#include "dbconvert/masters/cFieldRule.h"

#include "platform/jet/Recordset.h"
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
