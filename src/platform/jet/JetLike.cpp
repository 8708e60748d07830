#include "platform/jet/JetLike.h"

#include <sqlite3.h>

#include <vector>

namespace jet::detail {
namespace {

// Code points of UTF-8 text; a stray byte stands for itself.
std::vector<char32_t> codePoints(std::string_view s) {
    std::vector<char32_t> out;
    out.reserve(s.size());
    for (size_t i = 0; i < s.size();) {
        const auto c = static_cast<unsigned char>(s[i]);
        const int extra = c >= 0xF0 ? 3 : c >= 0xE0 ? 2 : c >= 0xC0 ? 1 : 0;
        if (extra == 0 || i + static_cast<size_t>(extra) >= s.size()) {
            out.push_back(c);
            ++i;
            continue;
        }
        char32_t cp = c & (0x3F >> extra);
        for (int k = 1; k <= extra; ++k) cp = (cp << 6) | (static_cast<unsigned char>(s[i + k]) & 0x3F);
        out.push_back(cp);
        i += static_cast<size_t>(extra) + 1;
    }
    return out;
}

// The folding of the text collation: ASCII and full-width Latin capitals to small letters.
char32_t fold(char32_t c) {
    if (c >= U'A' && c <= U'Z') return c + 32;
    if (c >= 0xFF21 && c <= 0xFF3A) return c + 0x20;
    return c;
}

struct Element {
    enum Kind { Run, One, Digit, List, Literal } kind;
    char32_t literal = 0;
    bool negated = false;
    std::vector<std::pair<char32_t, char32_t>> ranges = {};  // List: folded bounds

    bool accepts(char32_t c) const {
        switch (kind) {
        case One: return true;
        case Digit: return c >= U'0' && c <= U'9';
        case Literal: return fold(c) == literal;
        case List: {
            const char32_t f = fold(c);
            bool in = false;
            for (auto [lo, hi] : ranges) in = in || (f >= lo && f <= hi);
            return in != negated;
        }
        case Run: break;
        }
        return false;
    }
};

std::vector<Element> compile(const std::vector<char32_t>& p) {
    std::vector<Element> out;
    for (size_t i = 0; i < p.size(); ++i) {
        const char32_t c = p[i];
        if (c == U'*') {
            if (out.empty() || out.back().kind != Element::Run) out.push_back({Element::Run});
        } else if (c == U'?') {
            out.push_back({Element::One});
        } else if (c == U'#') {
            out.push_back({Element::Digit});
        } else if (c == U'[') {
            size_t close = i + 1;
            while (close < p.size() && p[close] != U']') ++close;
            if (close >= p.size()) {  // no closing bracket: the "[" is an ordinary character
                out.push_back({Element::Literal, c});
                continue;
            }
            Element list{Element::List};
            size_t k = i + 1;
            if (k < close && p[k] == U'!') {
                list.negated = true;
                ++k;
            }
            for (; k < close; ++k) {
                if (k + 2 < close && p[k + 1] == U'-') {
                    list.ranges.emplace_back(fold(p[k]), fold(p[k + 2]));
                    k += 2;
                } else {
                    list.ranges.emplace_back(fold(p[k]), fold(p[k]));
                }
            }
            out.push_back(std::move(list));
            i = close;
        } else {
            out.push_back({Element::Literal, fold(c)});
        }
    }
    return out;
}

void likeFunction(sqlite3_context* ctx, int, sqlite3_value** argv) {
    if (sqlite3_value_type(argv[0]) == SQLITE_NULL || sqlite3_value_type(argv[1]) == SQLITE_NULL) {
        sqlite3_result_null(ctx);
        return;
    }
    auto text = [](sqlite3_value* v) {
        const auto* s = reinterpret_cast<const char*>(sqlite3_value_text(v));
        return std::string_view(s ? s : "", static_cast<size_t>(sqlite3_value_bytes(v)));
    };
    // SQLite passes the pattern first: X LIKE Y is like(Y, X).
    sqlite3_result_int(ctx, JetLikeMatches(text(argv[1]), text(argv[0])) ? 1 : 0);
}

}  // namespace

bool JetLikeMatches(std::string_view text, std::string_view pattern) {
    const std::vector<Element> p = compile(codePoints(pattern));
    const std::vector<char32_t> t = codePoints(text);
    // Greedy match that returns to the last * when a later element fails.
    size_t ti = 0, pi = 0, starP = p.size(), starT = 0;
    while (ti < t.size()) {
        if (pi < p.size() && p[pi].kind == Element::Run) {
            starP = pi++;
            starT = ti;
        } else if (pi < p.size() && p[pi].accepts(t[ti])) {
            ++pi;
            ++ti;
        } else if (starP < p.size()) {
            pi = starP + 1;
            ti = ++starT;
        } else {
            return false;
        }
    }
    while (pi < p.size() && p[pi].kind == Element::Run) ++pi;
    return pi == p.size();
}

void RegisterJetLike(sqlite3* db) {
    sqlite3_create_function_v2(db, "like", 2, SQLITE_UTF8 | SQLITE_DETERMINISTIC | SQLITE_INNOCUOUS, nullptr,
                               likeFunction, nullptr, nullptr, nullptr);
}

}  // namespace jet::detail
