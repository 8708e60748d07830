#pragma once
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/regexp/Match.h"

namespace regexp {

// The scripting runtime's regular-expression object on PCRE2.
//
// Patterns are UTF-8 without Unicode properties for classes ("\d", "\w" and "\b" stay ASCII),
// while IgnoreCase folds every letter that has a case. Without Multiline, "$" matches only at the
// very end of the text; line ends are LF. A pattern is compiled once, on first use, and shared by
// every object that uses the same pattern and options.
//
// An invalid pattern raises error 5017 when it is first used (Test, Execute or Replace).
class RegExp {
public:
    RegExp();
    ~RegExp();
    RegExp(const RegExp&) = delete;
    RegExp& operator=(const RegExp&) = delete;

    const std::string& Pattern() const { return pattern_; }
    void Pattern(std::string pattern);
    bool Global() const { return global_; }
    void Global(bool global) { global_ = global; }
    bool IgnoreCase() const { return ignoreCase_; }
    void IgnoreCase(bool ignoreCase);
    bool Multiline() const { return multiline_; }
    void Multiline(bool multiline);

    bool Test(std::string_view text);
    // Every match when Global is set, else the first one only.
    std::vector<Match> Execute(std::string_view text);
    // Replaces every match (Global) or the first one. In the replacement "$1" to "$9" stand for a
    // group (a number above the pattern's group count stays as written), "$&" for the match, "$`"
    // and "$'" for the text before and after it, "$$" for "$".
    std::string Replace(std::string_view text, std::string_view replacement);

private:
    struct Compiled;
    struct Span;
    // Calls `found` with the byte offsets of each match (of the first only without Global) and
    // answers the number of matches; `found` answers false to stop early.
    template <class F> int scan(std::string_view text, F&& found);
    void prepare();
    static std::shared_ptr<const Compiled> compileShared(const std::string& pattern, std::uint32_t options);

    std::string pattern_;
    bool global_ = false;
    bool ignoreCase_ = false;
    bool multiline_ = false;
    std::shared_ptr<const Compiled> compiled_;  // reset whenever the pattern or an option changes
    std::shared_ptr<void> matchData_;
};

}  // namespace regexp
