#pragma once
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace jet::detail {

// A token of Jet SQL.
struct Token {
    enum Kind { Word, Ident, String, Number, Date, Symbol, Param, Derived };
    Kind kind;
    std::string text;  // Ident, String, Date, Derived: the content without delimiters
    bool spaceBefore = false;
    // Where the token stands in the statement, in bytes: [begin, end), delimiters included.
    size_t begin = 0, end = 0;

    // A Word equal to the keyword, without regard to case (keyword in upper case).
    bool is(std::string_view keyword) const;
    bool isSymbol(std::string_view s) const { return kind == Symbol && text == s; }
    // A Word or Ident: a name.
    bool isName() const { return kind == Word || kind == Ident; }
};

// Splits Jet SQL into tokens: [names], `names`, 'texts' and "texts" (both are texts in Jet SQL),
// #dates#, numbers, ? placeholders, and [SELECT ...]. derived tables. A text or bracket left open
// raises 3075 with the statement.
class JetLexer {
public:
    static std::vector<Token> Tokenize(std::string_view sql);
};

// Position of the ")" that closes the "(" at `open`, or `end` when it is not closed.
size_t ClosingParen(const std::vector<Token>& tokens, size_t open, size_t end);
// The ranges between the commas of [begin, end) outside parentheses.
std::vector<std::pair<size_t, size_t>> SplitTopLevel(const std::vector<Token>& tokens, size_t begin, size_t end);

// SQLite spellings of names and values.
std::string QuoteIdent(std::string_view name);
std::string QuoteText(std::string_view text);

}  // namespace jet::detail
