#include "platform/vb/Format.h"

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <vector>

#include "platform/vb/VbError.h"

namespace vb {
namespace {

char lower(char c) { return (c >= 'A' && c <= 'Z') ? static_cast<char>(c + 32) : c; }

bool isDateLetter(char c) {
    c = lower(c);
    return c == 'y' || c == 'm' || c == 'd' || c == 'h' || c == 'n' || c == 's';
}

bool isDatePattern(std::string_view pattern) {
    bool quoted = false;
    for (std::size_t i = 0; i < pattern.size(); ++i) {
        if (pattern[i] == '"') quoted = !quoted;
        else if (!quoted && pattern[i] == '\\') ++i;
        else if (!quoted && isDateLetter(pattern[i])) return true;
    }
    return false;
}

std::string padded(int v, int width) {
    char buf[16];
    std::snprintf(buf, sizeof buf, "%0*d", width, v);
    return buf;
}

struct DateToken {
    char letter = 0;  // 0 for literal text
    int count = 0;
    std::string literal;
};

std::vector<DateToken> tokenizeDate(std::string_view pattern) {
    std::vector<DateToken> tokens;
    auto literal = [&](std::string_view text) {
        if (tokens.empty() || tokens.back().letter != 0) tokens.push_back({});
        tokens.back().literal.append(text);
    };
    for (std::size_t i = 0; i < pattern.size();) {
        const char c = pattern[i];
        if (c == '"') {
            const std::size_t end = pattern.find('"', i + 1);
            const std::size_t stop = end == std::string_view::npos ? pattern.size() : end;
            literal(pattern.substr(i + 1, stop - i - 1));
            i = stop + 1;
        } else if (c == '\\' && i + 1 < pattern.size()) {
            literal(pattern.substr(i + 1, 1));
            i += 2;
        } else if (isDateLetter(c)) {
            std::size_t j = i;
            while (j < pattern.size() && lower(pattern[j]) == lower(c)) ++j;
            tokens.push_back({lower(c), static_cast<int>(j - i), {}});
            i = j;
        } else {
            literal(pattern.substr(i, 1));
            ++i;
        }
    }
    // "m" stands for minutes right after an hour or right before a second.
    for (std::size_t k = 0; k < tokens.size(); ++k) {
        if (tokens[k].letter != 'm') continue;
        auto neighbour = [&](int step) -> char {
            for (std::size_t j = k + step; j < tokens.size(); j += step)
                if (tokens[j].letter != 0) return tokens[j].letter;
            return 0;
        };
        if (neighbour(-1) == 'h' || neighbour(1) == 's') tokens[k].letter = 'n';
    }
    return tokens;
}

std::string formatDate(const Date& date, std::string_view pattern) {
    int y, m, d, h, n, s;
    date.toParts(y, m, d, h, n, s);
    std::string out;
    for (const DateToken& t : tokenizeDate(pattern)) {
        const int width = t.count >= 2 ? 2 : 1;
        switch (t.letter) {
        case 0: out += t.literal; break;
        case 'y': out += t.count >= 3 ? padded(y, 4) : padded(y % 100, 2); break;
        case 'm': out += padded(m, width); break;
        case 'd': out += padded(d, width); break;
        case 'h': out += padded(h, width); break;
        case 'n': out += padded(n, width); break;
        case 's': out += padded(s, width); break;
        }
    }
    return out;
}

// Adds one unit at the last digit of a decimal digit string; answers whether it carried out.
bool incrementDigits(std::string& digits) {
    for (std::size_t i = digits.size(); i-- > 0;) {
        if (digits[i] != '9') {
            ++digits[i];
            return false;
        }
        digits[i] = '0';
    }
    return true;
}

std::string formatNumber(double value, std::string_view pattern) {
    if (!std::isfinite(value)) Raise(err::Overflow);
    const std::size_t first = pattern.find_first_of("#0,.");
    if (first == std::string_view::npos) return std::string(pattern);
    const std::size_t last = pattern.find_last_of("#0,.");
    const std::string_view core = pattern.substr(first, last - first + 1);
    const std::size_t point = core.find('.');
    const std::string_view intPattern = core.substr(0, point);
    const std::string_view fracPattern = point == std::string_view::npos ? std::string_view() : core.substr(point + 1);

    auto count = [](std::string_view p, char c) {
        std::size_t k = 0;
        for (char x : p) k += x == c;
        return k;
    };
    const std::size_t minInt = count(intPattern, '0');
    const std::size_t minFrac = count(fracPattern, '0');
    const std::size_t maxFrac = minFrac + count(fracPattern, '#');
    const bool grouping = intPattern.find(',') != std::string_view::npos;

    // The 15 significant digits the runtime works with, split at the decimal point.
    char buf[40];
    std::snprintf(buf, sizeof buf, "%.14e", std::fabs(value));
    std::string digits;
    for (const char* p = buf; *p && *p != 'e'; ++p)
        if (*p != '.') digits += *p;
    const int pointPos = std::atoi(std::strchr(buf, 'e') + 1) + 1;
    std::string intDigits, fracDigits;
    if (pointPos <= 0) {
        fracDigits = std::string(static_cast<std::size_t>(-pointPos), '0') + digits;
    } else if (static_cast<std::size_t>(pointPos) >= digits.size()) {
        intDigits = digits + std::string(static_cast<std::size_t>(pointPos) - digits.size(), '0');
    } else {
        intDigits = digits.substr(0, static_cast<std::size_t>(pointPos));
        fracDigits = digits.substr(static_cast<std::size_t>(pointPos));
    }

    if (fracDigits.size() > maxFrac) {
        const bool roundUp = fracDigits[maxFrac] >= '5';
        fracDigits.resize(maxFrac);
        if (roundUp) {
            std::string all = intDigits + fracDigits;
            if (incrementDigits(all)) all.insert(all.begin(), '1');
            intDigits = all.substr(0, all.size() - maxFrac);
            fracDigits = all.substr(all.size() - maxFrac);
        }
    }
    while (fracDigits.size() > minFrac && fracDigits.back() == '0') fracDigits.pop_back();
    const std::size_t nonZero = intDigits.find_first_not_of('0');
    intDigits.erase(0, nonZero == std::string::npos ? intDigits.size() : nonZero);
    if (intDigits.size() < minInt) intDigits.insert(0, minInt - intDigits.size(), '0');
    if (grouping)
        for (std::size_t k = intDigits.size(); k > 3; k -= 3) intDigits.insert(k - 3, 1, ',');

    const bool zero = (intDigits + fracDigits).find_first_not_of("0,") == std::string::npos;
    std::string out = value < 0 && !zero ? "-" : "";
    out.append(pattern.substr(0, first)).append(intDigits);
    if (point != std::string_view::npos) out.append(".").append(fracDigits);
    out.append(pattern.substr(last + 1));
    return out;
}

}  // namespace

std::string Format(const Variant& value, std::string_view pattern) {
    if (value.IsNull() || value.IsEmpty()) return {};
    if (pattern.empty()) return value.toString();
    if (isDatePattern(pattern)) return formatDate(value.toDate(), pattern);
    return formatNumber(value.toDouble(), pattern);
}

}  // namespace vb
