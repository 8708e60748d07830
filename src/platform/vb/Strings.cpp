#include "platform/vb/Strings.h"

#include <cmath>
#include <cstdlib>
#include <limits>

#include "platform/vb/Utf8.h"
#include "platform/vb/VbError.h"

namespace vb {
namespace {

// Full-width Latin capitals U+FF21..U+FF3A and small letters U+FF41..U+FF5A share their first two
// UTF-8 bytes per case, so case mapping never changes a text's length in bytes: byte offsets found in
// a folded text hold in the original.
enum class Case { Lower, Upper };

std::string mapCase(std::string_view s, Case to) {
    std::string out(s);
    for (std::size_t i = 0; i < out.size(); ++i) {
        char& c = out[i];
        if (to == Case::Lower && c >= 'A' && c <= 'Z') c = static_cast<char>(c + 32);
        else if (to == Case::Upper && c >= 'a' && c <= 'z') c = static_cast<char>(c - 32);
        else if (c == '\xEF' && i + 2 < out.size()) {
            const auto b1 = static_cast<unsigned char>(out[i + 1]), b2 = static_cast<unsigned char>(out[i + 2]);
            if (to == Case::Lower && b1 == 0xBC && b2 >= 0xA1 && b2 <= 0xBA) {
                out[i + 1] = '\xBD';
                out[i + 2] = static_cast<char>(b2 - 0x20);
            } else if (to == Case::Upper && b1 == 0xBD && b2 >= 0x81 && b2 <= 0x9A) {
                out[i + 1] = '\xBC';
                out[i + 2] = static_cast<char>(b2 + 0x20);
            }
        }
    }
    return out;
}

std::string comparable(std::string_view s, CompareMethod compare) {
    return compare == vbTextCompare ? mapCase(s, Case::Lower) : std::string(s);
}

std::int32_t position(std::string_view s, std::size_t byteOffset) {
    return static_cast<std::int32_t>(utf8::Count(s.substr(0, byteOffset))) + 1;
}

void requireArgument(bool ok) {
    if (!ok) Raise(err::InvalidProcedureCall);
}

}  // namespace

std::int32_t Len(std::string_view s) { return static_cast<std::int32_t>(utf8::Count(s)); }

std::string Left(std::string_view s, std::int32_t length) {
    requireArgument(length >= 0);
    return std::string(s.substr(0, utf8::Offset(s, static_cast<std::size_t>(length))));
}

std::string Right(std::string_view s, std::int32_t length) {
    requireArgument(length >= 0);
    const std::int32_t n = Len(s);
    if (length >= n) return std::string(s);
    return std::string(s.substr(utf8::Offset(s, static_cast<std::size_t>(n - length))));
}

std::string Mid(std::string_view s, std::int32_t start) {
    requireArgument(start >= 1);
    return std::string(s.substr(utf8::Offset(s, static_cast<std::size_t>(start - 1))));
}

std::string Mid(std::string_view s, std::int32_t start, std::int32_t length) {
    requireArgument(length >= 0);
    return Left(Mid(s, start), length);
}

std::int32_t InStr(std::string_view s, std::string_view find, CompareMethod compare) {
    return InStr(1, s, find, compare);
}

std::int32_t InStr(std::int32_t start, std::string_view s, std::string_view find, CompareMethod compare) {
    requireArgument(start >= 1);
    if (start > Len(s)) return 0;
    if (find.empty()) return start;
    const std::size_t from = utf8::Offset(s, static_cast<std::size_t>(start - 1));
    const std::size_t at = comparable(s, compare).find(comparable(find, compare), from);
    return at == std::string::npos ? 0 : position(s, at);
}

std::int32_t InStrRev(std::string_view s, std::string_view find, std::int32_t start, CompareMethod compare) {
    requireArgument(start == -1 || start >= 1);
    const std::int32_t n = Len(s);
    if (start == -1) start = n;
    if (start > n) return 0;
    if (find.empty()) return start;
    const std::size_t end = utf8::Offset(s, static_cast<std::size_t>(start));
    if (find.size() > end) return 0;
    const std::size_t at = comparable(s, compare).rfind(comparable(find, compare), end - find.size());
    return at == std::string::npos ? 0 : position(s, at);
}

std::string LTrim(std::string_view s) {
    const std::size_t b = s.find_first_not_of(' ');
    return b == std::string_view::npos ? std::string() : std::string(s.substr(b));
}

std::string RTrim(std::string_view s) {
    const std::size_t e = s.find_last_not_of(' ');
    return e == std::string_view::npos ? std::string() : std::string(s.substr(0, e + 1));
}

std::string Trim(std::string_view s) {
    // One copy of what stays, not one per end.
    const std::size_t b = s.find_first_not_of(' ');
    if (b == std::string_view::npos) return {};
    return std::string(s.substr(b, s.find_last_not_of(' ') - b + 1));
}

std::string UCase(std::string_view s) { return mapCase(s, Case::Upper); }
std::string LCase(std::string_view s) { return mapCase(s, Case::Lower); }

int StrComp(std::string_view a, std::string_view b, CompareMethod compare) {
    const int c = comparable(a, compare).compare(comparable(b, compare));
    return c < 0 ? -1 : c > 0 ? 1 : 0;
}

std::string Replace(std::string_view s, std::string_view find, std::string_view replacement, std::int32_t start,
                    std::int32_t count, CompareMethod compare) {
    requireArgument(start >= 1 && count >= -1);
    const std::string_view rest = s.substr(utf8::Offset(s, static_cast<std::size_t>(start - 1)));
    if (find.empty() || count == 0) return std::string(rest);
    const std::string haystack = comparable(rest, compare), needle = comparable(find, compare);
    std::string out;
    std::size_t from = 0;
    for (std::int32_t done = 0; count == -1 || done < count; ++done) {
        const std::size_t at = haystack.find(needle, from);
        if (at == std::string::npos) break;
        out.append(rest.substr(from, at - from)).append(replacement);
        from = at + find.size();
    }
    out.append(rest.substr(from));
    return out;
}

std::vector<std::string> Split(std::string_view s, std::string_view delimiter, std::int32_t limit,
                               CompareMethod compare) {
    requireArgument(limit >= -1);
    std::vector<std::string> parts;
    if (s.empty() || limit == 0) return parts;
    if (delimiter.empty()) return {std::string(s)};
    const std::string haystack = comparable(s, compare), needle = comparable(delimiter, compare);
    std::size_t from = 0;
    while (limit == -1 || static_cast<std::int32_t>(parts.size()) < limit - 1) {
        const std::size_t at = haystack.find(needle, from);
        if (at == std::string::npos) break;
        parts.emplace_back(s.substr(from, at - from));
        from = at + delimiter.size();
    }
    parts.emplace_back(s.substr(from));
    return parts;
}

std::string Join(const std::vector<std::string>& parts, std::string_view delimiter) {
    std::string out;
    for (std::size_t i = 0; i < parts.size(); ++i) {
        if (i > 0) out.append(delimiter);
        out.append(parts[i]);
    }
    return out;
}

double Val(std::string_view s) {
    std::string t;  // the text without the characters Val skips
    for (char c : s)
        if (c != ' ' && c != '\t' && c != '\n') t += c;

    if (t.size() >= 2 && t[0] == '&' && (t[1] == 'H' || t[1] == 'h' || t[1] == 'O' || t[1] == 'o')) {
        const int base = (t[1] == 'H' || t[1] == 'h') ? 16 : 8;
        std::uint64_t v = 0;
        for (std::size_t i = 2; i < t.size(); ++i) {
            const char c = t[i];
            int digit = -1;
            if (c >= '0' && c <= '9') digit = c - '0';
            else if (base == 16 && c >= 'a' && c <= 'f') digit = c - 'a' + 10;
            else if (base == 16 && c >= 'A' && c <= 'F') digit = c - 'A' + 10;
            if (digit < 0 || digit >= base) break;
            v = v * base + static_cast<std::uint64_t>(digit);
            if (v > 0xFFFFFFFFull) Raise(err::Overflow);
        }
        // Literals of up to 16 bits are Integers, up to 32 bits Longs, both two's complement.
        if (v <= 0xFFFF) return static_cast<std::int16_t>(v);
        return static_cast<std::int32_t>(static_cast<std::uint32_t>(v));
    }

    std::size_t i = 0;
    std::string number;
    if (i < t.size() && (t[i] == '+' || t[i] == '-')) number += t[i++];
    bool digits = false;
    while (i < t.size() && t[i] >= '0' && t[i] <= '9') number += t[i++], digits = true;
    if (i < t.size() && t[i] == '.') {
        number += t[i++];
        while (i < t.size() && t[i] >= '0' && t[i] <= '9') number += t[i++], digits = true;
    }
    if (!digits) return 0;
    if (i < t.size() && (t[i] == 'E' || t[i] == 'e' || t[i] == 'D' || t[i] == 'd')) {
        std::size_t j = i + 1;
        std::string exponent = "E";
        if (j < t.size() && (t[j] == '+' || t[j] == '-')) exponent += t[j++];
        const std::size_t firstDigit = j;
        while (j < t.size() && t[j] >= '0' && t[j] <= '9') exponent += t[j++];
        if (j > firstDigit) number += exponent;
    }
    const double v = std::strtod(number.c_str(), nullptr);
    if (std::isinf(v)) Raise(err::Overflow);
    return v;
}

std::int32_t ValLong(std::string_view s) {
    const double whole = std::trunc(Val(s));
    if (!(whole >= std::numeric_limits<std::int32_t>::min() && whole <= std::numeric_limits<std::int32_t>::max())) return 0;
    return static_cast<std::int32_t>(whole);
}

}  // namespace vb
