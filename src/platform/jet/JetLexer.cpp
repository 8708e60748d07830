#include "platform/jet/JetLexer.h"

#include "platform/jet/Constants.h"
#include "platform/jet/JetError.h"

namespace jet::detail {
namespace {

bool isWordByte(unsigned char c) {
    return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '_' || c == '$' ||
           c >= 0x80;
}

bool isDigit(char c) { return c >= '0' && c <= '9'; }

// The full-width blank (U+3000) separates words as an ASCII blank does.
bool fullWidthBlankAt(std::string_view s, size_t i) { return s.substr(i, 3) == "\xE3\x80\x80"; }

bool isWordAt(std::string_view s, size_t i) {
    return isWordByte(static_cast<unsigned char>(s[i])) && !fullWidthBlankAt(s, i);
}

bool startsWithSelect(std::string_view s) {
    size_t i = 0;
    while (i < s.size() && (s[i] == ' ' || s[i] == '\t' || s[i] == '\r' || s[i] == '\n' || s[i] == '(')) ++i;
    if (s.size() - i < 7) return false;
    static constexpr std::string_view kw = "SELECT";
    for (size_t k = 0; k < kw.size(); ++k)
        if ((s[i + k] & ~0x20) != kw[k]) return false;
    return !isWordByte(static_cast<unsigned char>(s[i + 6]));
}

[[noreturn]] void syntax(std::string_view sql) {
    RaiseJet(errors::QuerySyntax, "DAO.Database", sql, "閉じていない引用符またはかっこがあります。");
}

}  // namespace

bool Token::is(std::string_view keyword) const {
    if (kind != Word || text.size() != keyword.size()) return false;
    for (size_t i = 0; i < text.size(); ++i) {
        char c = text[i];
        if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 32);
        if (c != keyword[i]) return false;
    }
    return true;
}

std::vector<Token> JetLexer::Tokenize(std::string_view sql) {
    std::vector<Token> out;
    size_t i = 0;
    const size_t n = sql.size();
    bool space = false;
    // A token that begins at i and ends before `end`.
    auto push = [&](Token::Kind kind, std::string text, size_t end) {
        out.push_back(Token{kind, std::move(text), space, i, end});
        space = false;
    };
    while (i < n) {
        const char c = sql[i];
        if (c == ' ' || c == '\t' || c == '\r' || c == '\n' || c == '\f' || c == '\v') {
            space = true;
            ++i;
            continue;
        }
        if (fullWidthBlankAt(sql, i)) {
            space = true;
            i += 3;
            continue;
        }
        if (c == '\'' || c == '"') {
            std::string text;
            size_t j = i + 1;
            for (;;) {
                if (j >= n) syntax(sql);
                if (sql[j] == c) {
                    if (j + 1 < n && sql[j + 1] == c) {
                        text += c;
                        j += 2;
                        continue;
                    }
                    break;
                }
                text += sql[j++];
            }
            push(Token::String, std::move(text), j + 1);
            i = j + 1;
            continue;
        }
        if (c == '[' || c == '`') {
            const char close = c == '[' ? ']' : '`';
            const size_t end = sql.find(close, i + 1);
            if (end == std::string_view::npos) syntax(sql);
            std::string text(sql.substr(i + 1, end - i - 1));
            if (c == '[' && end + 1 < n && sql[end + 1] == '.' && startsWithSelect(text)) {
                push(Token::Derived, std::move(text), end + 2);  // the "." ends a derived table
                i = end + 2;
            } else {
                push(Token::Ident, std::move(text), end + 1);
                i = end + 1;
            }
            continue;
        }
        if (c == '#') {
            const size_t end = sql.find('#', i + 1);
            if (end == std::string_view::npos) syntax(sql);
            push(Token::Date, std::string(sql.substr(i + 1, end - i - 1)), end + 1);
            i = end + 1;
            continue;
        }
        if (isDigit(c) || (c == '.' && i + 1 < n && isDigit(sql[i + 1]) &&
                           (out.empty() || !(out.back().isName() || out.back().isSymbol(")")) || space))) {
            size_t j = i;
            while (j < n && (isDigit(sql[j]) || sql[j] == '.')) ++j;
            if (j < n && (sql[j] == 'e' || sql[j] == 'E')) {
                size_t k = j + 1;
                if (k < n && (sql[k] == '+' || sql[k] == '-')) ++k;
                if (k < n && isDigit(sql[k])) {
                    j = k;
                    while (j < n && isDigit(sql[j])) ++j;
                }
            }
            // A name may start with digits (1st_name): keep it a word.
            if (j < n && isWordAt(sql, j) && sql[j - 1] != '.') {
                while (j < n && isWordAt(sql, j)) ++j;
                push(Token::Word, std::string(sql.substr(i, j - i)), j);
            } else {
                push(Token::Number, std::string(sql.substr(i, j - i)), j);
            }
            i = j;
            continue;
        }
        if (isWordByte(static_cast<unsigned char>(c))) {
            size_t j = i;
            while (j < n && isWordAt(sql, j)) ++j;
            push(Token::Word, std::string(sql.substr(i, j - i)), j);
            i = j;
            continue;
        }
        if (c == '?') {
            push(Token::Param, "?", i + 1);
            ++i;
            continue;
        }
        static constexpr std::string_view pairs[] = {"<>", "<=", ">=", "!=", "||"};
        bool matched = false;
        for (std::string_view p : pairs) {
            if (sql.substr(i, 2) == p) {
                push(Token::Symbol, std::string(p), i + 2);
                i += 2;
                matched = true;
                break;
            }
        }
        if (matched) continue;
        push(Token::Symbol, std::string(1, c), i + 1);
        ++i;
    }
    return out;
}

size_t ClosingParen(const std::vector<Token>& t, size_t open, size_t end) {
    int depth = 0;
    for (size_t i = open; i < end; ++i) {
        if (t[i].isSymbol("(")) ++depth;
        else if (t[i].isSymbol(")") && --depth == 0) return i;
    }
    return end;
}

std::vector<std::pair<size_t, size_t>> SplitTopLevel(const std::vector<Token>& t, size_t begin, size_t end) {
    std::vector<std::pair<size_t, size_t>> parts;
    int depth = 0;
    size_t start = begin;
    for (size_t i = begin; i < end; ++i) {
        if (t[i].isSymbol("(")) ++depth;
        else if (t[i].isSymbol(")")) --depth;
        else if (depth == 0 && t[i].isSymbol(",")) {
            parts.emplace_back(start, i);
            start = i + 1;
        }
    }
    if (start < end) parts.emplace_back(start, end);
    return parts;
}

std::string QuoteIdent(std::string_view name) {
    std::string out = "\"";
    for (char c : name) {
        if (c == '"') out += '"';
        out += c;
    }
    return out + "\"";
}

std::string QuoteText(std::string_view text) {
    std::string out = "'";
    for (char c : text) {
        if (c == '\'') out += '\'';
        out += c;
    }
    return out + "'";
}

}  // namespace jet::detail
