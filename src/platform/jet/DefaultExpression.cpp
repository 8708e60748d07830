#include "platform/jet/DefaultExpression.h"

#include <cmath>
#include <ctime>

#include "platform/jet/JetLexer.h"
#include "platform/jet/TextCollation.h"
#include "platform/jet/ValueCodec.h"

namespace jet::detail {
namespace {

std::string_view trim(std::string_view s) {
    while (!s.empty() && (s.front() == ' ' || s.front() == '\t')) s.remove_prefix(1);
    while (!s.empty() && (s.back() == ' ' || s.back() == '\t')) s.remove_suffix(1);
    if (!s.empty() && s.front() == '=') return trim(s.substr(1));
    return s;
}

std::string unquote(std::string_view s) {
    const char q = s.front();
    std::string out;
    for (size_t i = 1; i + 1 < s.size(); ++i) {
        out += s[i];
        if (s[i] == q && i + 2 < s.size() && s[i + 1] == q) ++i;
    }
    return out;
}

bool isCall(std::string_view s, std::string_view name) {
    std::string f = FoldCase(s);
    std::string compact;
    for (char c : f)
        if (c != ' ') compact += c;
    return compact == std::string(name) + "()";
}

vb::Variant now(bool date, bool time) {
    const std::time_t t = std::time(nullptr);
    std::tm tm{};
    localtime_r(&t, &tm);
    vb::Date d = vb::Date::fromParts(tm.tm_year + 1900, tm.tm_mon + 1, tm.tm_mday, time ? tm.tm_hour : 0,
                                     time ? tm.tm_min : 0, time ? tm.tm_sec : 0);
    if (!date) d.serial -= static_cast<long long>(d.serial);
    return d;
}

}  // namespace

vb::Variant DefaultExpression::Evaluate(std::string_view expression) {
    const std::string_view s = trim(expression);
    if (s.empty()) return {};
    if (s.size() >= 2 && (s.front() == '"' || s.front() == '\'') && s.back() == s.front()) return unquote(s);
    if (s.size() >= 2 && s.front() == '#' && s.back() == '#') {
        vb::Date d;
        if (ValueCodec::ParseDateText(s.substr(1, s.size() - 2), d)) return d;
    }
    const std::string f = FoldCase(s);
    if (f == "true" || f == "yes" || f == "on") return true;
    if (f == "false" || f == "no" || f == "off") return false;
    if (f == "null") return vb::Null;
    if (isCall(s, "now")) return now(true, true);
    if (isCall(s, "date")) return now(true, false);
    if (isCall(s, "time")) return now(false, true);
    double d;
    if (vb::ParseNumber(s, d) && std::isfinite(d)) {
        if (d >= -2147483648.0 && d <= 2147483647.0 && d == std::trunc(d)) return static_cast<std::int32_t>(d);
        return d;
    }
    return std::string(s);
}

std::optional<std::string> DefaultExpression::SqlLiteral(std::string_view expression) {
    const std::string_view s = trim(expression);
    if (s.empty() || isCall(s, "now") || isCall(s, "date") || isCall(s, "time")) return std::nullopt;
    const vb::Variant v = Evaluate(s);
    switch (v.Type()) {
    case vb::VarType::Null:
    case vb::VarType::Empty: return std::nullopt;
    case vb::VarType::Boolean: return std::string(v.get<bool>() ? "-1" : "0");
    case vb::VarType::Long: return std::to_string(v.get<std::int32_t>());
    case vb::VarType::Double: return vb::FormatDouble(v.get<double>(), 17);
    case vb::VarType::Date: return QuoteText(ValueCodec::DateText(v.get<vb::Date>()));
    default: return QuoteText(v.toString());
    }
}

}  // namespace jet::detail
