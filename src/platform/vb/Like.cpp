#include "platform/vb/Like.h"

#include <utility>
#include <vector>

#include "platform/vb/Utf8.h"
#include "platform/vb/VbError.h"

namespace vb {
namespace {

struct Element {
    enum Kind { Literal, AnyChar, Digit, AnyRun, List } kind = Literal;
    char32_t ch = 0;
    bool negated = false;
    std::vector<std::pair<char32_t, char32_t>> ranges;

    bool matches(char32_t c) const {
        switch (kind) {
        case Literal: return c == ch;
        case AnyChar: return true;
        case Digit: return c >= U'0' && c <= U'9';
        case List: {
            bool in = false;
            for (const auto& [lo, hi] : ranges) in = in || (c >= lo && c <= hi);
            return in != negated;
        }
        case AnyRun: break;
        }
        return false;
    }
};

std::vector<Element> compile(const std::u32string& p) {
    std::vector<Element> out;
    for (std::size_t i = 0; i < p.size(); ++i) {
        Element e;
        switch (p[i]) {
        case U'*': e.kind = Element::AnyRun; break;
        case U'?': e.kind = Element::AnyChar; break;
        case U'#': e.kind = Element::Digit; break;
        case U'[': {
            const std::size_t close = p.find(U']', i + 1);
            if (close == std::u32string::npos) Raise(err::InvalidPatternString);
            std::size_t k = i + 1;
            if (k < close && p[k] == U'!') e.negated = true, ++k;
            for (; k < close; ++k) {
                if (k + 2 < close && p[k + 1] == U'-') {
                    if (p[k] > p[k + 2]) Raise(err::InvalidPatternString);
                    e.ranges.emplace_back(p[k], p[k + 2]);
                    k += 2;
                } else {
                    e.ranges.emplace_back(p[k], p[k]);
                }
            }
            i = close;
            if (e.ranges.empty() && !e.negated) continue;  // "[]" matches the empty text
            e.kind = Element::List;
            break;
        }
        default: e.ch = p[i]; break;
        }
        out.push_back(std::move(e));
    }
    return out;
}

}  // namespace

bool Like(std::string_view text, std::string_view pattern) {
    const std::u32string s = utf8::Decode(text);
    const std::vector<Element> p = compile(utf8::Decode(pattern));
    // Greedy match with backtracking to the last "*": every other element takes exactly one character.
    std::size_t si = 0, pi = 0, starP = std::string::npos, starS = 0;
    while (si < s.size()) {
        if (pi < p.size() && p[pi].kind == Element::AnyRun) {
            starP = pi++;
            starS = si;
        } else if (pi < p.size() && p[pi].matches(s[si])) {
            ++si;
            ++pi;
        } else if (starP != std::string::npos) {
            pi = starP + 1;
            si = ++starS;
        } else {
            return false;
        }
    }
    while (pi < p.size() && p[pi].kind == Element::AnyRun) ++pi;
    return pi == p.size();
}

}  // namespace vb
