#include "platform/jet/SqlTranslator.h"

#include <cstdio>

#include "platform/jet/Constants.h"
#include "platform/jet/JetConcat.h"
#include "platform/jet/JetError.h"
#include "platform/jet/TextCollation.h"
#include "platform/jet/ValueCodec.h"

namespace jet::detail {
namespace {

using Tokens = std::vector<Token>;

bool wordish(char c) {
    const auto u = static_cast<unsigned char>(c);
    return std::isalnum(u) || c == '_' || c == '"' || c == '\'' || u >= 0x80 || c == '$';
}

// First token at parenthesis depth 0 in [b, e) that is the keyword, or e.
size_t findTop(const Tokens& t, size_t b, size_t e, std::string_view keyword) {
    int depth = 0;
    for (size_t i = b; i < e; ++i) {
        if (t[i].isSymbol("(")) ++depth;
        else if (t[i].isSymbol(")")) --depth;
        else if (depth == 0 && t[i].is(keyword)) return i;
    }
    return e;
}

bool hasTop(const Tokens& t, size_t b, size_t e, std::string_view keyword) { return findTop(t, b, e, keyword) < e; }

// The ORDER of an "ORDER BY" at parenthesis depth 0 in [b, e), or e.
size_t findOrderBy(const Tokens& t, size_t b, size_t e) {
    for (size_t i = findTop(t, b, e, "ORDER"); i < e; i = findTop(t, i + 1, e, "ORDER"))
        if (i + 1 < e && t[i + 1].is("BY")) return i;
    return e;
}

// An ORDER BY term [b, e) that names a column of the select list by its number: a whole number
// alone, maybe with its direction.
bool isColumnNumber(const Tokens& t, size_t b, size_t e) {
    if (b >= e || t[b].kind != Token::Number || t[b].text.find_first_not_of("0123456789") != std::string::npos)
        return false;
    return e == b + 1 || (e == b + 2 && (t[b + 1].is("ASC") || t[b + 1].is("DESC")));
}

bool parseUsDate(const std::string& s, vb::Date& out) {
    int m = 0, d = 0, y = 0, h = 0, n = 0, sec = 0;
    char rest[8] = {};
    const int got = std::sscanf(s.c_str(), "%d/%d/%d %d:%d:%d%7s", &m, &d, &y, &h, &n, &sec, rest);
    if (got != 3 && got != 5 && got != 6) return false;
    if (m < 1 || m > 12 || d < 1 || d > 31 || y < 100 || y > 9999) return false;
    out = vb::Date::fromParts(y, m, d, h, n, sec);
    return true;
}

// Deepest nesting of parentheses (calls included) a statement may have: the translation recurses
// per level. SQLite's parser refuses less than that already (nested calls from about 30 levels).
constexpr int kMaxNesting = 64;

class Emitter {
public:
    Emitter(const Tokens& t, std::string_view statement) : t_(t), statement_(statement) {
        int depth = 0;
        for (const Token& tok : t_) {
            if (tok.isSymbol("(") && ++depth > kMaxNesting) tooComplex();
            if (tok.isSymbol(")")) --depth;
        }
    }

    std::string range(size_t b, size_t e) {
        std::string out;
        for (size_t i = b; i < e;) {
            const size_t end = operandEnd(i, e);
            if (end > i && hasConcat(i, end)) {
                put(out, t_[i], concat(i, end));
                i = end;
            } else {
                for (const size_t stop = end > i ? end : i + 1; i < stop;) i = one(i, e, out);
            }
        }
        return out;
    }

private:
    void put(std::string& out, const Token& tok, const std::string& text) {
        if (!out.empty() && !text.empty() &&
            (tok.spaceBefore || (wordish(out.back()) && wordish(text.front())) ||
             // Jet SQL has no comments: "--" and "/*" must not become SQLite's.
             (out.back() == '-' && text.front() == '-') || (out.back() == '/' && text.front() == '*')))
            out += ' ';
        out += text;
    }

    // Tokens that end an operand of "&": what binds more loosely (comparison, logic, lists) and clauses
    // (LEFT and RIGHT are functions too; the JOIN after them ends the run).
    bool endsOperand(const Token& tok) const {
        static constexpr std::string_view symbols[] = {",", "=", "<>", "<", ">", "<=", ">=", "!=", ";", ")"};
        static constexpr std::string_view words[] = {
            "AND", "OR", "NOT", "XOR", "LIKE", "IS", "BETWEEN", "IN", "AS", "FROM", "WHERE", "ORDER", "GROUP", "HAVING",
            "BY", "ON", "SELECT", "DISTINCT", "DISTINCTROW", "SET", "VALUES", "JOIN", "INNER", "OUTER",
            "UNION", "ALL", "ASC", "DESC", "INTO", "EXISTS"};
        if (tok.kind == Token::Symbol)
            for (std::string_view s : symbols)
                if (tok.text == s) return true;
        if (tok.kind == Token::Word)
            for (std::string_view w : words)
                if (tok.is(w)) return true;
        return false;
    }

    // End of the operand run that starts at i (parenthesised groups and calls count as one unit).
    size_t operandEnd(size_t i, size_t e) const {
        while (i < e && !endsOperand(t_[i])) {
            const size_t open = t_[i].isSymbol("(") ? i : (i + 1 < e && t_[i + 1].isSymbol("(") && t_[i].kind == Token::Word) ? i + 1 : e;
            i = open < e ? ClosingParen(t_, open, e) + 1 : i + 1;
        }
        return i < e ? i : e;
    }

    bool hasConcat(size_t b, size_t e) const {
        for (size_t i = b; i < e; ++i) {
            if (t_[i].isSymbol("&")) return true;
            if (t_[i].isSymbol("(")) i = ClosingParen(t_, i, e);
        }
        return false;
    }

    // a & b & c: Null counts as an empty text unless every operand is Null (jet_concat), and the
    // arithmetic in each operand is done first, as the engine binds "&" more loosely than SQLite's "||".
    // One call for up to kConcatArguments operands, each further call taking the one before as its
    // first: f(f(a, b, ...), c, ...), written left to right.
    std::string concat(size_t b, size_t e) {
        std::vector<std::pair<size_t, size_t>> operands;
        size_t start = b;
        for (size_t i = b; i <= e; ++i) {
            if (i < e && t_[i].isSymbol("(")) {
                i = ClosingParen(t_, i, e);
                continue;
            }
            if (i < e && !t_[i].isSymbol("&")) continue;
            if (start == i) syntax("&");
            operands.emplace_back(start, i);
            start = i + 1;
        }
        const size_t perCall = kConcatArguments - 1;
        const size_t calls = (operands.size() - 1 + perCall - 1) / perCall;
        if (calls > static_cast<size_t>(kMaxNesting)) tooComplex();
        std::string acc;
        for (size_t k = 0; k < calls; ++k) (acc += kConcatFunction) += "(";
        for (size_t k = 0; k < operands.size(); ++k) {
            if (k) acc += ", ";
            acc += range(operands[k].first, operands[k].second);
            if (k && (k % perCall == 0 || k + 1 == operands.size())) acc += ")";
        }
        return acc;
    }

    [[noreturn]] void syntax(std::string_view why) const {
        RaiseJet(errors::QuerySyntax, "DAO.Database", statement_, why);
    }
    [[noreturn]] void tooComplex() const { RaiseJet(errors::QueryTooComplex, "DAO.Database"); }

    // Emits the token at i (with what belongs to it) and answers the next position.
    size_t one(size_t i, size_t e, std::string& out) {
        const Token& tok = t_[i];
        switch (tok.kind) {
        case Token::Ident: put(out, tok, QuoteIdent(tok.text)); return i + 1;
        case Token::String:
            // Texts compare without case even against an expression, which carries no column's collation.
            put(out, tok, QuoteText(tok.text) + " COLLATE " + kTextCollation);
            return i + 1;
        case Token::Number: put(out, tok, tok.text); return i + 1;
        case Token::Param: put(out, tok, "?"); return i + 1;
        case Token::Date: {
            vb::Date d;
            if (!ValueCodec::ParseDateText(tok.text, d) && !parseUsDate(tok.text, d)) syntax("#" + tok.text + "#");
            put(out, tok, QuoteText(ValueCodec::DateText(d)));
            return i + 1;
        }
        case Token::Derived: {
            std::string inner = "(";
            inner += SqlTranslator::Translate(tok.text).sql;
            put(out, tok, inner + ")");
            return i + 1;
        }
        case Token::Symbol:
            if (tok.text == "(") {
                const size_t close = ClosingParen(t_, i, e);
                if (close < e) {
                    put(out, tok, "(" + range(i + 1, close) + ")");
                    return close + 1;
                }
            }
            // The engine's "/" divides as floating point; SQLite would truncate two integers.
            put(out, tok, tok.text == "/" ? "* 1.0 /" : tok.text);
            return i + 1;
        case Token::Word: break;
        }
        if (tok.is("TRUE")) {
            put(out, tok, "(-1)");
            return i + 1;
        }
        if (tok.is("FALSE")) {
            put(out, tok, "0");
            return i + 1;
        }
        if (tok.is("NOW") && !(i + 1 < e && t_[i + 1].isSymbol("("))) {
            // The engine's Now needs no parentheses.
            put(out, tok, "datetime('now','localtime')");
            return i + 1;
        }
        if (tok.is("DISTINCTROW")) return i + 1;
        if (tok.is("MOD")) {
            put(out, tok, "%");
            return i + 1;
        }
        if (tok.is("IN") && i + 3 < e && t_[i + 1].isSymbol("(") && t_[i + 2].isSymbol("(") && t_[i + 3].is("SELECT")) {
            // "IN ((SELECT ...))" is a sub-query to the engine; to SQLite the inner parentheses would
            // make it a single value, the first row's.
            const size_t inner = ClosingParen(t_, i + 2, e);
            if (inner + 1 < e && ClosingParen(t_, i + 1, e) == inner + 1) {
                put(out, tok, "IN");
                put(out, t_[i + 1], "(" + range(i + 3, inner) + ")");
                return inner + 2;
            }
        }
        if (i + 1 < e && t_[i + 1].isSymbol("(")) return call(i, e, out);
        put(out, tok, tok.text);
        return i + 1;
    }

    size_t call(size_t i, size_t e, std::string& out) {
        const Token& name = t_[i];
        const size_t close = ClosingParen(t_, i + 1, e);
        if (close >= e) syntax("(");
        const std::string f = FoldCase(name.text);
        std::vector<std::string> args;
        for (auto [b, x] : SplitTopLevel(t_, i + 2, close)) args.push_back(range(b, x));
        auto arg = [&](size_t k) { return k < args.size() ? args[k] : std::string("NULL"); };
        std::string text;
        if (f == "iif" && args.size() == 3) text = "iif(" + args[0] + ", " + args[1] + ", " + args[2] + ")";
        else if (f == "nz") text = "coalesce(" + arg(0) + ", " + (args.size() > 1 ? args[1] : "''") + ")";
        else if (f == "len") text = "length(" + arg(0) + ")";
        else if (f == "mid")
            text = args.size() > 2 ? "substr(" + args[0] + ", " + args[1] + ", " + args[2] + ")"
                                   : "substr(" + arg(0) + ", " + arg(1) + ")";
        else if (f == "left") text = "substr(" + arg(0) + ", 1, " + arg(1) + ")";
        else if (f == "right")
            text = "substr(" + arg(0) + ", max(length(" + arg(0) + ") - (" + arg(1) + ") + 1, 1))";
        else if (f == "ucase") text = "upper(" + arg(0) + ")";
        else if (f == "lcase") text = "lower(" + arg(0) + ")";
        else if (f == "instr" && args.size() == 2) text = "instr(" + args[0] + ", " + args[1] + ")";
        else if (f == "now" && args.empty()) text = "datetime('now','localtime')";
        else if (f == "date" && args.empty()) text = "(date('now','localtime') || ' 00:00:00')";
        else {
            // Any other function or a keyword before a parenthesis: as written.
            put(out, name, name.text);
            std::string inner = "(";
            for (size_t k = 0; k < args.size(); ++k) inner += (k ? ", " : "") + args[k];
            put(out, t_[i + 1], inner + ")");
            return close + 1;
        }
        put(out, name, text);
        return close + 1;
    }

    const Tokens& t_;
    std::string_view statement_;
};

// The table named by tokens[i] (a name, maybe qualified by a database: not supported).
bool nameAt(const Tokens& t, size_t i, size_t e) { return i < e && t[i].isName(); }

struct Assignment {
    std::string qualifier;
    std::string column;
    size_t valueBegin, valueEnd;
};

}  // namespace

std::string SqlTranslator::WithLeadingColumn(const Result& select, std::string_view column) {
    constexpr std::string_view verb = "SELECT ";
    std::string sql = std::string(verb) + std::string(column) + ", ";
    size_t from = verb.size();
    for (const size_t at : select.orderColumnNumbers) {
        const size_t end = select.sql.find_first_not_of("0123456789", at);
        const std::string_view digits = std::string_view(select.sql).substr(at, end - at);
        sql.append(select.sql, from, at - from);
        // Zero and numbers past any select list stay as written, for SQLite to refuse.
        const bool shifts = digits.size() <= 9 && digits.find_first_not_of('0') != std::string_view::npos;
        sql += shifts ? std::to_string(std::stol(std::string(digits)) + 1) : std::string(digits);
        from = at + digits.size();
    }
    sql.append(select.sql, from);
    return sql;
}

std::string SqlTranslator::Emit(const std::vector<Token>& tokens, size_t begin, size_t end, std::string_view statement) {
    return Emitter(tokens, statement).range(begin, end);
}

SqlTranslator::Result SqlTranslator::Translate(std::string_view jetSql, bool ignoreRowErrors) {
    Tokens t = JetLexer::Tokenize(jetSql);
    while (!t.empty() && t.back().isSymbol(";")) t.pop_back();
    Result r;
    const size_t e = t.size();
    Emitter emit(t, jetSql);
    auto syntax = [&](std::string_view why) { RaiseJet(errors::QuerySyntax, "DAO.Database", jetSql, why); };
    if (e == 0) syntax("");

    if (t[0].is("SELECT") || t[0].isSymbol("(")) {
        r.kind = Kind::Select;
        size_t body = 1;
        std::string limit;
        if (t[0].is("SELECT") && e > 2 && t[1].is("TOP") && t[2].kind == Token::Number) {
            limit = t[2].text;
            body = 3;
            if (body < e && t[body].is("PERCENT")) syntax("TOP PERCENT");
        }
        if (t[0].is("SELECT")) {
            const size_t order = findOrderBy(t, body, e);
            r.sql = "SELECT " + emit.range(body, order);
            if (order < e) {
                // Term by term, an empty one included, so that each number's place is known.
                r.sql += " ORDER BY ";
                int depth = 0;
                for (size_t b = order + 2, i = b; i <= e; ++i) {
                    if (i < e && t[i].isSymbol("(")) ++depth;
                    else if (i < e && t[i].isSymbol(")")) --depth;
                    if (i < e && !(depth == 0 && t[i].isSymbol(","))) continue;
                    if (isColumnNumber(t, b, i)) r.orderColumnNumbers.push_back(r.sql.size());
                    r.sql += emit.range(b, i);
                    if (i < e) r.sql += ", ";
                    b = i + 1;
                }
            }
        } else {
            r.sql = emit.range(0, e);
        }
        if (!limit.empty()) r.sql += " LIMIT " + limit;
        r.simple = t[0].is("SELECT") && !hasTop(t, 0, e, "GROUP") && !hasTop(t, 0, e, "HAVING") &&
                   !hasTop(t, 0, e, "DISTINCT") && !hasTop(t, 0, e, "DISTINCTROW") && !hasTop(t, 0, e, "UNION");
        const size_t from = findTop(t, 0, e, "FROM");
        if (from < e && nameAt(t, from + 1, e)) {
            size_t k = from + 2;
            std::string alias;
            if (k < e && t[k].is("AS") && nameAt(t, k + 1, e)) {
                alias = t[k + 1].text;
                k += 2;
            } else if (k < e && t[k].isName() && !t[k].is("WHERE") && !t[k].is("ORDER") && !t[k].is("GROUP") &&
                       !t[k].is("HAVING") && !t[k].is("INNER") && !t[k].is("LEFT") && !t[k].is("RIGHT") &&
                       !t[k].is("UNION") && !t[k].is("JOIN")) {
                alias = t[k].text;
                ++k;
            }
            if (k >= e || t[k].is("WHERE") || t[k].is("ORDER") || t[k].is("GROUP") || t[k].is("HAVING")) {
                r.table = t[from + 1].text;
                r.alias = alias;
            }
        }
        return r;
    }

    if (t[0].is("INSERT")) {
        r.kind = Kind::Insert;
        if (e < 3 || !t[1].is("INTO") || !t[2].isName()) syntax("INSERT INTO");
        r.table = t[2].text;
        if (e > 3 && t[3].isSymbol("(")) {
            const size_t close = ClosingParen(t, 3, e);
            for (auto [b, x] : SplitTopLevel(t, 4, close))
                if (x == b + 1 && t[b].isName()) r.insertColumns.push_back(t[b].text);
        }
        r.sql = std::string(ignoreRowErrors ? "INSERT OR IGNORE INTO " : "INSERT INTO ") + emit.range(2, e);
        return r;
    }

    if (t[0].is("UPDATE")) {
        r.kind = Kind::Update;
        const size_t set = findTop(t, 1, e, "SET");
        if (set >= e || set < 2) syntax("SET");
        const size_t where = findTop(t, set + 1, e, "WHERE");
        const std::string verb = ignoreRowErrors ? "UPDATE OR IGNORE " : "UPDATE ";
        if (!hasTop(t, 1, set, "JOIN")) {
            if (!t[1].isName()) syntax("UPDATE");
            r.table = t[1].text;
            r.sql = verb + emit.range(1, e);
            return r;
        }
        // UPDATE a INNER JOIN b ON ... SET b.f = ... WHERE ...: SQLite updates one table.
        std::vector<Assignment> assigns;
        for (auto [b, x] : SplitTopLevel(t, set + 1, where)) {
            Assignment a;
            size_t k = b;
            if (k + 2 < x && t[k].isName() && t[k + 1].isSymbol(".") && t[k + 2].isName()) {
                a.qualifier = t[k].text;
                k += 2;
            }
            if (k + 1 >= x || !t[k].isName() || !t[k + 1].isSymbol("=")) syntax("SET");
            a.column = t[k].text;
            a.valueBegin = k + 2;
            a.valueEnd = x;
            assigns.push_back(a);
        }
        if (assigns.empty()) syntax("SET");
        r.table = assigns[0].qualifier.empty() ? (t[1].isName() ? t[1].text : std::string()) : assigns[0].qualifier;
        if (r.table.empty()) syntax("UPDATE");
        std::string sets;
        for (size_t i = 0; i < assigns.size(); ++i)
            sets += (i ? ", " : "") + QuoteIdent(assigns[i].column) + " = " +
                    emit.range(assigns[i].valueBegin, assigns[i].valueEnd);
        const std::string whereText = where < e ? emit.range(where + 1, e) : std::string();
        // Two tables joined by INNER JOIN: SQLite's UPDATE ... FROM keeps values of the other table usable.
        const size_t j = t[2].is("INNER") ? 3 : 2;
        if (t[1].isName() && j + 3 < set && t[j].is("JOIN") && t[j + 1].isName() && t[j + 2].is("ON") &&
            !hasTop(t, j + 3, set, "JOIN")) {
            const std::string& left = t[1].text;
            const std::string& right = t[j + 1].text;
            const bool targetIsRight = EqualsNoCase(r.table, right);
            if (targetIsRight || EqualsNoCase(r.table, left)) {
                r.sql = verb + QuoteIdent(targetIsRight ? right : left) + " SET " + sets + " FROM " +
                        QuoteIdent(targetIsRight ? left : right) + " WHERE (" + emit.range(j + 3, set) + ")";
                if (!whereText.empty()) r.sql += " AND (" + whereText + ")";
                return r;
            }
        }
        r.sql = verb + QuoteIdent(r.table) + " SET " + sets + " WHERE rowid IN (SELECT " + QuoteIdent(r.table) +
                ".rowid FROM " + emit.range(1, set) + (whereText.empty() ? "" : " WHERE " + whereText) + ")";
        return r;
    }

    if (t[0].is("DELETE")) {
        r.kind = Kind::Delete;
        const size_t from = findTop(t, 1, e, "FROM");
        if (from >= e || !nameAt(t, from + 1, e)) syntax("DELETE");
        // "DELETE t.* FROM ..." names the table whose rows go.
        std::string target = t[from + 1].text;
        if (from >= 3 && t[1].isName() && t[2].isSymbol(".")) target = t[1].text;
        r.table = target;
        const size_t where = findTop(t, from + 1, e, "WHERE");
        if (!hasTop(t, from + 1, where, "JOIN")) {
            r.sql = "DELETE FROM " + emit.range(from + 1, e);
            return r;
        }
        r.sql = "DELETE FROM " + QuoteIdent(target) + " WHERE rowid IN (SELECT " + QuoteIdent(target) + ".rowid FROM " +
                emit.range(from + 1, e) + ")";
        return r;
    }

    r.sql = emit.range(0, e);
    return r;
}

}  // namespace jet::detail
