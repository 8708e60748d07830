#define PCRE2_CODE_UNIT_WIDTH 8
#include "platform/regexp/RegExp.h"

#include <pcre2.h>

#include <algorithm>
#include <map>
#include <mutex>
#include <tuple>

#include "platform/vb/VbError.h"

namespace regexp {

namespace {

constexpr long SyntaxError = 5017;

// Code points in s[from, to): the runtime reports positions in characters.
std::int32_t CharsBetween(std::string_view s, std::size_t from, std::size_t to) {
    return static_cast<std::int32_t>(
        std::count_if(s.begin() + from, s.begin() + to, [](char c) { return (c & 0xC0) != 0x80; }));
}

// Byte size of the character at s[i] (1 for a stray byte), so that an empty match never splits one.
std::size_t CharSizeAt(std::string_view s, std::size_t i) {
    std::size_t n = 1;
    while (i + n < s.size() && (s[i + n] & 0xC0) == 0x80 && n < 4) ++n;
    return n;
}

}  // namespace

struct RegExp::Compiled {
    pcre2_code* code = nullptr;
    std::uint32_t groups = 0;
    ~Compiled() { pcre2_code_free(code); }
};

// Byte offsets of one match: group 0 (the whole match) and each capture group; unset groups hold
// PCRE2_UNSET.
struct RegExp::Span {
    const PCRE2_SIZE* ovector;
    std::uint32_t count;
    bool isSet(std::uint32_t g) const { return g < count && ovector[2 * g] != PCRE2_UNSET; }
    std::size_t start(std::uint32_t g) const { return ovector[2 * g]; }
    std::size_t end(std::uint32_t g) const { return ovector[2 * g + 1]; }
    std::string_view text(std::string_view s, std::uint32_t g) const {
        return isSet(g) ? s.substr(start(g), end(g) - start(g)) : std::string_view{};
    }
};

RegExp::RegExp() = default;
RegExp::~RegExp() = default;

void RegExp::Pattern(std::string pattern) {
    if (pattern == pattern_) return;
    pattern_ = std::move(pattern);
    compiled_.reset();
}

void RegExp::IgnoreCase(bool ignoreCase) {
    if (ignoreCase == ignoreCase_) return;
    ignoreCase_ = ignoreCase;
    compiled_.reset();
}

void RegExp::Multiline(bool multiline) {
    if (multiline == multiline_) return;
    multiline_ = multiline;
    compiled_.reset();
}

void RegExp::prepare() {
    if (compiled_) return;
    std::uint32_t options = PCRE2_UTF | PCRE2_MATCH_INVALID_UTF;
    if (ignoreCase_) options |= PCRE2_CASELESS;
    options |= multiline_ ? PCRE2_MULTILINE : PCRE2_DOLLAR_ENDONLY;
    compiled_ = compileShared(pattern_, options);
    matchData_.reset(pcre2_match_data_create_from_pattern(compiled_->code, nullptr),
                     [](void* p) { pcre2_match_data_free(static_cast<pcre2_match_data*>(p)); });
}

template <class F> int RegExp::scan(std::string_view text, F&& found) {
    prepare();
    auto* data = static_cast<pcre2_match_data*>(matchData_.get());
    const auto* subject = reinterpret_cast<PCRE2_SPTR>(text.data());
    int matches = 0;
    std::size_t offset = 0;
    std::uint32_t flags = 0;
    while (offset <= text.size()) {
        int rc = pcre2_match(compiled_->code, subject, text.size(), offset, flags, data, nullptr);
        if (rc == PCRE2_ERROR_NOMATCH) {
            // After an empty match the same place was retried for a non-empty one; move on by one
            // character and search again.
            if (flags == 0 || offset >= text.size()) break;
            offset += CharSizeAt(text, offset);
            flags = 0;
            continue;
        }
        if (rc < 0) vb::Raise(vb::err::CantPerformOperation, "RegExp");
        Span span{pcre2_get_ovector_pointer(data), pcre2_get_ovector_count(data)};
        ++matches;
        if (!found(span) || !global_) break;
        offset = span.end(0);
        flags = span.start(0) == span.end(0) ? PCRE2_NOTEMPTY_ATSTART | PCRE2_ANCHORED : 0;
    }
    return matches;
}

bool RegExp::Test(std::string_view text) {
    return scan(text, [](const Span&) { return false; }) > 0;
}

std::vector<Match> RegExp::Execute(std::string_view text) {
    std::vector<Match> result;
    std::size_t countedTo = 0;
    std::int32_t charsBefore = 0;
    scan(text, [&](const Span& span) {
        charsBefore += CharsBetween(text, countedTo, span.start(0));
        countedTo = span.start(0);
        Match m;
        m.Value = std::string(span.text(text, 0));
        m.FirstIndex = charsBefore;
        m.Length = CharsBetween(text, span.start(0), span.end(0));
        for (std::uint32_t g = 1; g <= compiled_->groups; ++g) m.SubMatches.emplace_back(span.text(text, g));
        result.push_back(std::move(m));
        return true;
    });
    return result;
}

std::string RegExp::Replace(std::string_view text, std::string_view replacement) {
    std::string out;
    std::size_t copiedTo = 0;
    scan(text, [&](const Span& span) {
        out.append(text.substr(copiedTo, span.start(0) - copiedTo));
        for (std::size_t i = 0; i < replacement.size(); ++i) {
            char c = replacement[i];
            char next = i + 1 < replacement.size() ? replacement[i + 1] : '\0';
            if (c != '$' || next == '\0') {
                out += c;
                continue;
            }
            if (next >= '1' && next <= '9' && static_cast<std::uint32_t>(next - '0') <= compiled_->groups) {
                out.append(span.text(text, static_cast<std::uint32_t>(next - '0')));
            } else if (next == '&') {
                out.append(span.text(text, 0));
            } else if (next == '`') {
                out.append(text.substr(0, span.start(0)));
            } else if (next == '\'') {
                out.append(text.substr(span.end(0)));
            } else if (next == '$') {
                out += '$';
            } else {
                out += c;
                continue;
            }
            ++i;
        }
        copiedTo = span.end(0);
        return true;
    });
    out.append(text.substr(copiedTo));
    return out;
}

// Code is shared by every object with the same pattern and options: code that builds a RegExp per
// call (as the folder helpers do for each path) compiles each pattern once.
std::shared_ptr<const RegExp::Compiled> RegExp::compileShared(const std::string& pattern, std::uint32_t options) {
    using Key = std::tuple<std::string, std::uint32_t>;
    static std::mutex mutex;
    static std::map<Key, std::shared_ptr<const Compiled>> cache;
    constexpr std::size_t MaxCached = 1024;

    std::lock_guard lock(mutex);
    Key key{pattern, options};
    if (auto it = cache.find(key); it != cache.end()) return it->second;

    std::unique_ptr<pcre2_compile_context, void (*)(pcre2_compile_context*)> context(
        pcre2_compile_context_create(nullptr), pcre2_compile_context_free);
    pcre2_set_newline(context.get(), PCRE2_NEWLINE_LF);
    int error = 0;
    PCRE2_SIZE errorOffset = 0;
    auto compiled = std::make_shared<Compiled>();
    compiled->code = pcre2_compile(reinterpret_cast<PCRE2_SPTR>(pattern.data()), pattern.size(), options, &error,
                                   &errorOffset, context.get());
    if (!compiled->code) vb::Raise(SyntaxError, "RegExp", "正規表現の構文エラーです。");
    pcre2_jit_compile(compiled->code, PCRE2_JIT_COMPLETE);  // without JIT the interpreter is used
    pcre2_pattern_info(compiled->code, PCRE2_INFO_CAPTURECOUNT, &compiled->groups);

    if (cache.size() >= MaxCached) cache.clear();
    cache.emplace(std::move(key), compiled);
    return compiled;
}

}  // namespace regexp
