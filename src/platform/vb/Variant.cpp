#include "platform/vb/Variant.h"

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <limits>

#include "platform/vb/VbError.h"

namespace vb {
namespace {

// Days from 1970-01-01 of a civil date (proleptic Gregorian).
long long daysFromCivil(long long y, unsigned m, unsigned d) {
    y -= m <= 2;
    const long long era = (y >= 0 ? y : y - 399) / 400;
    const unsigned yoe = static_cast<unsigned>(y - era * 400);
    const unsigned doy = (153 * (m + (m > 2 ? -3 : 9)) + 2) / 5 + d - 1;
    const unsigned doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
    return era * 146097 + static_cast<long long>(doe) - 719468;
}

void civilFromDays(long long z, int& y, int& m, int& d) {
    z += 719468;
    const long long era = (z >= 0 ? z : z - 146096) / 146097;
    const unsigned doe = static_cast<unsigned>(z - era * 146097);
    const unsigned yoe = (doe - doe / 1460 + doe / 36524 - doe / 146096) / 365;
    const unsigned doy = doe - (365 * yoe + yoe / 4 - yoe / 100);
    const unsigned mp = (5 * doy + 2) / 153;
    d = static_cast<int>(doy - (153 * mp + 2) / 5 + 1);
    m = static_cast<int>(mp < 10 ? mp + 3 : mp - 9);
    y = static_cast<int>(yoe + era * 400 + (m <= 2));
}

constexpr long long kEpochOffset = 25569;  // 1899-12-30 .. 1970-01-01

double roundHalfEven(double d) { return std::nearbyint(d); }  // default rounding mode is to nearest even

template <class Int> Int checkedRound(double d) {
    const double r = roundHalfEven(d);
    if (!(r >= static_cast<double>(std::numeric_limits<Int>::min()) &&
          r <= static_cast<double>(std::numeric_limits<Int>::max())))
        Raise(err::Overflow);
    return static_cast<Int>(r);
}

std::string trimBlanks(std::string_view s) {
    size_t b = 0, e = s.size();
    while (b < e && (s[b] == ' ' || s[b] == '\t')) ++b;
    while (e > b && (s[e - 1] == ' ' || s[e - 1] == '\t')) --e;
    return std::string(s.substr(b, e - b));
}

bool readInt(std::string_view s, size_t& i, int maxDigits, int& out) {
    size_t start = i;
    out = 0;
    while (i < s.size() && s[i] >= '0' && s[i] <= '9' && static_cast<int>(i - start) < maxDigits)
        out = out * 10 + (s[i++] - '0');
    return i > start;
}

bool parseTime(std::string_view s, size_t& i, int& h, int& n, int& sec) {
    sec = 0;
    if (!readInt(s, i, 2, h) || i >= s.size() || s[i] != ':') return false;
    ++i;
    if (!readInt(s, i, 2, n)) return false;
    if (i < s.size() && s[i] == ':') {
        ++i;
        if (!readInt(s, i, 2, sec)) return false;
    }
    return h < 24 && n < 60 && sec < 60;
}

}  // namespace

Currency Currency::fromDouble(double d) {
    const double r = roundHalfEven(d * Scale);
    if (!(std::fabs(r) < 9.2233720368547758e18)) Raise(err::Overflow);
    return Currency{static_cast<std::int64_t>(r)};
}

Date Date::fromSerial(double serial) {
    if (!InRange(serial)) Raise(err::Overflow);
    return Date{serial};
}

Date Date::fromParts(int year, int month, int day, int hour, int minute, int second) {
    const long long days = daysFromCivil(year, static_cast<unsigned>(month), static_cast<unsigned>(day)) + kEpochOffset;
    const double time = (hour * 3600.0 + minute * 60.0 + second) / 86400.0;
    // Before the epoch the runtime keeps the time as a positive fraction of a negative day count.
    return Date{days >= 0 ? days + time : days - time};
}

void Date::toParts(int& year, int& month, int& day, int& hour, int& minute, int& second) const {
    if (!InRange(serial)) Raise(err::Overflow);
    // Integer casts in place of trunc and llround (dates are written and read for every row copied):
    // in range both are exact, and the fraction of a day rounds half up as llround does.
    long long days = static_cast<long long>(serial);
    const double seconds = std::fabs(serial - static_cast<double>(days)) * 86400.0;
    auto secs = static_cast<unsigned>(seconds);
    if (seconds - secs >= 0.5) ++secs;
    if (secs >= 86400) {  // rounding up to midnight belongs to the next day
        secs -= 86400;
        days += serial >= 0 ? 1 : -1;
    }
    civilFromDays(days - kEpochOffset, year, month, day);
    hour = static_cast<int>(secs / 3600);
    minute = static_cast<int>(secs / 60 % 60);
    second = static_cast<int>(secs % 60);
}

std::string FormatDouble(double d, int significantDigits) {
    if (d == 0) return "0";
    char buf[40];
    std::snprintf(buf, sizeof buf, "%.*G", significantDigits, d);
    return buf;
}

bool ParseNumber(std::string_view text, double& out) {
    std::string s = trimBlanks(text);
    if (s.empty()) return false;
    if (s.size() > 2 && s[0] == '&' && (s[1] == 'H' || s[1] == 'h' || s[1] == 'O' || s[1] == 'o')) {
        const int base = (s[1] == 'H' || s[1] == 'h') ? 16 : 8;
        char* end = nullptr;
        const unsigned long long v = std::strtoull(s.c_str() + 2, &end, base);
        if (*end != '\0') return false;
        // Hex and octal literals of up to 16 bits are Integers, up to 32 bits Longs (two's complement).
        if (v <= 0xFFFF) out = static_cast<std::int16_t>(v);
        else if (v <= 0xFFFFFFFFull) out = static_cast<std::int32_t>(static_cast<std::uint32_t>(v));
        else return false;
        return true;
    }
    std::string plain;
    plain.reserve(s.size());
    bool seenDigit = false, seenPoint = false;
    for (char c : s) {
        if (c == ',' && seenDigit && !seenPoint) continue;  // thousands separator
        if (c >= '0' && c <= '9') seenDigit = true;
        if (c == '.') seenPoint = true;
        plain += c;
    }
    for (char c : plain)
        if (c == 'x' || c == 'X' || c == 'n' || c == 'N' || c == 'p' || c == 'P') return false;  // no hex floats, inf, nan
    char* end = nullptr;
    const double v = std::strtod(plain.c_str(), &end);
    if (end == plain.c_str() || *end != '\0') return false;
    out = v;
    return true;
}

bool ParseDate(std::string_view text, Date& out) {
    const std::string s = trimBlanks(text);
    size_t i = 0;
    int y = 0, m = 0, d = 0, h = 0, n = 0, sec = 0;
    if (parseTime(s, i, h, n, sec) && i == s.size()) {
        out = Date{(h * 3600.0 + n * 60.0 + sec) / 86400.0};
        return true;
    }
    i = 0;
    h = n = sec = 0;
    if (!readInt(s, i, 4, y) || i >= s.size() || (s[i] != '/' && s[i] != '-')) return false;
    const char sep = s[i++];
    if (!readInt(s, i, 2, m) || i >= s.size() || s[i] != sep) return false;
    ++i;
    if (!readInt(s, i, 2, d)) return false;
    if (y < 100 || m < 1 || m > 12 || d < 1 || d > 31) return false;
    if (i < s.size()) {
        if (s[i] != ' ' && s[i] != 'T') return false;
        while (i < s.size() && (s[i] == ' ' || s[i] == 'T')) ++i;
        if (!parseTime(s, i, h, n, sec) || i != s.size()) return false;
    }
    out = Date::fromParts(y, m, d, h, n, sec);
    int cy, cm, cd, ch, cn, cs;
    out.toParts(cy, cm, cd, ch, cn, cs);
    return cy == y && cm == m && cd == d;  // rejects 2023/02/30
}

void Variant::assignLongerText(std::string_view s) {
    if (auto* text = std::get_if<std::string>(&v_)) text->assign(s.data(), s.size());
    else v_ = std::string(s);
}

bool Variant::IsNumeric() const {
    switch (Type()) {
    case VarType::Boolean: case VarType::Byte: case VarType::Integer: case VarType::Long:
    case VarType::Single: case VarType::Double: case VarType::Currency:
        return true;
    case VarType::String: {
        double d;
        return ParseNumber(get<std::string>(), d) && std::isfinite(d);
    }
    default:
        return false;
    }
}

double Variant::toDouble() const {
    switch (Type()) {
    case VarType::Empty: return 0;
    case VarType::Null: Raise(err::InvalidUseOfNull);
    case VarType::Boolean: return get<bool>() ? -1 : 0;
    case VarType::Byte: return get<std::uint8_t>();
    case VarType::Integer: return get<std::int16_t>();
    case VarType::Long: return get<std::int32_t>();
    case VarType::Single: return get<float>();
    case VarType::Double: return get<double>();
    case VarType::Currency: return get<Currency>().toDouble();
    case VarType::Date: return get<Date>().serial;
    case VarType::String: {
        double d;
        if (ParseNumber(get<std::string>(), d)) {
            if (std::isinf(d)) Raise(err::Overflow);
            return d;
        }
        Date date;
        if (ParseDate(get<std::string>(), date)) return date.serial;
        Raise(err::TypeMismatch);
    }
    case VarType::ByteArray: break;
    }
    Raise(err::TypeMismatch);
}

bool Variant::toBool() const {
    if (IsString()) {
        const std::string s = trimBlanks(get<std::string>());
        auto is = [&](std::string_view word) {
            if (s.size() != word.size()) return false;
            for (size_t i = 0; i < s.size(); ++i)
                if ((s[i] | 0x20) != word[i]) return false;
            return true;
        };
        if (is("true")) return true;
        if (is("false")) return false;
    }
    return toDouble() != 0;
}

std::uint8_t Variant::toByte() const { return checkedRound<std::uint8_t>(toDouble()); }
std::int16_t Variant::toInteger() const { return checkedRound<std::int16_t>(toDouble()); }
std::int32_t Variant::toLong() const { return checkedRound<std::int32_t>(toDouble()); }

float Variant::toSingle() const {
    const double d = toDouble();
    if (std::fabs(d) > std::numeric_limits<float>::max()) Raise(err::Overflow);
    return static_cast<float>(d);
}

Currency Variant::toCurrency() const {
    if (holds<Currency>()) return get<Currency>();
    return Currency::fromDouble(toDouble());
}

Date Variant::toDate() const {
    if (holds<Date>()) return get<Date>();
    if (IsString()) {
        Date d;
        if (ParseDate(get<std::string>(), d)) return d;
        double n;
        if (ParseNumber(get<std::string>(), n)) return Date::fromSerial(n);
        Raise(err::TypeMismatch);
    }
    return Date::fromSerial(toDouble());
}

std::string Variant::toString() const {
    switch (Type()) {
    case VarType::Empty: return {};
    case VarType::Null: Raise(err::InvalidUseOfNull);
    case VarType::Boolean: return get<bool>() ? "True" : "False";
    case VarType::Byte: return std::to_string(get<std::uint8_t>());
    case VarType::Integer: return std::to_string(get<std::int16_t>());
    case VarType::Long: return std::to_string(get<std::int32_t>());
    case VarType::Single: return FormatDouble(get<float>(), 7);
    case VarType::Double: return FormatDouble(get<double>());
    case VarType::Currency: return FormatDouble(get<Currency>().toDouble());
    case VarType::Date: {
        int y, m, d, h, n, s;
        const Date date = get<Date>();
        date.toParts(y, m, d, h, n, s);
        char buf[40];
        const bool hasTime = h || n || s;
        if (std::trunc(date.serial) == 0 && hasTime)
            std::snprintf(buf, sizeof buf, "%d:%02d:%02d", h, n, s);
        else if (hasTime)
            std::snprintf(buf, sizeof buf, "%04d/%02d/%02d %d:%02d:%02d", y, m, d, h, n, s);
        else
            std::snprintf(buf, sizeof buf, "%04d/%02d/%02d", y, m, d);
        return buf;
    }
    case VarType::String: return get<std::string>();
    case VarType::ByteArray: {
        const Bytes& b = get<Bytes>();
        return std::string(b.begin(), b.end());
    }
    }
    return {};
}

std::string Variant::text() const { return IsNull() ? std::string() : toString(); }

const Bytes& Variant::bytes() const {
    if (!holds<Bytes>()) Raise(err::TypeMismatch);
    return get<Bytes>();
}

}  // namespace vb
