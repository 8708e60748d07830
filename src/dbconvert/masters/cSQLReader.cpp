/*
 * Reads a stored search statement into token ranges, so that other code can check and rewrite it
 * piece by piece. The text is tokenised once when the reader is made. Every later result refers to
 * tokens by half-open index ranges into that one vector: statement phrases, tables, condition
 * trees, terms and operands. Source turns a range back into the original text, with chosen ranges
 * replaced. ReadStatement splits the top-level phrases, ReadConditions builds an AND/OR/NOT tree
 * whose leaves are term ranges, and ReadTerm with the nested ExpressionReader splits a term into
 * operands, collecting field references and sub-query ranges. ReadInFull applies all of this to
 * every phrase and to each sub-query in turn, and anything unreadable raises through Fail.
 */
#include "dbconvert/masters/cSQLReader.h"

#include <algorithm>
#include <array>
#include <cstdlib>

#include "platform/vb/Strings.h"
#include "platform/vb/VbError.h"

namespace {

using Token = cSQLReader::Token;

// Words of the language that never name a field.
constexpr std::array<std::string_view, 24> Reserved = {
    "SELECT", "FROM",  "WHERE",  "AND",   "OR",  "NOT",      "IN",          "IS",
    "LIKE",   "BETWEEN", "EXISTS", "ORDER", "GROUP", "BY",     "HAVING",      "UNION",
    "JOIN",   "ON",    "AS",     "TOP",   "DISTINCT", "DISTINCTROW", "ASC", "DESC"};

// Keeps a reserved word from being taken as a table, alias or field name.
bool IsReserved(const Token& token) {
    return std::any_of(Reserved.begin(), Reserved.end(), [&](std::string_view word) { return token.is(word); });
}

// An Ident token always counts as a name. A plain Word counts unless it is reserved or MOD, which
// the expression reader takes as an operator.
bool IsName(const Token& token) {
    return token.kind == Token::Ident || (token.kind == Token::Word && !IsReserved(token) && !token.is("MOD"));
}

// A node of the given kind.
cSQLReader::Condition Node(cSQLReader::Condition::Kind kind) {
    cSQLReader::Condition node;
    node.kind = kind;
    return node;
}

// An operand that is more than one value, over its words.
cSQLReader::Operand Compound(std::size_t first, std::size_t last) {
    // Only the range is set; kind, name and number keep Operand's defaults.
    cSQLReader::Operand o;
    o.tokens = {first, last};
    return o;
}

constexpr std::array<std::string_view, 6> Comparisons = {"=", "<>", "<", "<=", ">", ">="};
constexpr std::array<std::string_view, 7> Arithmetic = {"+", "-", "*", "/", "\\", "&", "^"};

}  // namespace

// Every reading failure goes through here, so all of them raise InvalidProcedureCall with the
// reason appended to one fixed prefix.
void cSQLReader::Fail(std::string_view why) {
    vb::Raise(vb::err::InvalidProcedureCall, "cSQLReader", "検索SQLを読み取れません：" + std::string(why));
}

// The tokens hold begin and end offsets into text_, and Source cuts the original text with them.
cSQLReader::cSQLReader(std::string text) : text_(std::move(text)), tokens_(jet::detail::JetLexer::Tokenize(text_)) {}

std::string cSQLReader::Source(Range range) const { return Source(range, {}); }

// The text between tokens is copied as written, so spacing is kept. For range 0..5 with token
// range 2..4 replaced by "X", the result is the text from token 0 to token 2, then "X", then the
// text from the end of token 3 to the end of token 4. Replacements must lie inside the range and
// must not overlap; empty ones are skipped.
std::string cSQLReader::Source(Range range, std::vector<Replacement> replacements) const {
    if (range.empty()) return {};
    std::sort(replacements.begin(), replacements.end(),
              [](const Replacement& a, const Replacement& b) { return a.range.first < b.range.first; });
    std::string out;
    std::size_t from = tokens_[range.first].begin;
    for (const Replacement& r : replacements) {
        if (r.range.empty()) continue;
        out += text_.substr(from, tokens_[r.range.first].begin - from) + r.text;
        from = tokens_[r.range.last - 1].end;
    }
    return out + text_.substr(from, tokens_[range.last - 1].end - from);
}

// Bound-checked, so looking ahead past the last token gives false instead of reading out of range.
bool cSQLReader::Is(std::size_t index, std::string_view keyword) const {
    return index < tokens_.size() && tokens_[index].is(keyword);
}

bool cSQLReader::IsSymbol(std::size_t index, std::string_view symbol) const {
    return index < tokens_.size() && tokens_[index].isSymbol(symbol);
}

// Only tokens outside parentheses count, and a two-word keyword such as "ORDER BY" needs both
// words in a row. When nothing is found, range.last is returned.
std::size_t cSQLReader::Find(Range range, std::string_view keyword) const {
    const std::size_t blank = keyword.find(' ');
    const std::string_view head = keyword.substr(0, blank);
    int depth = 0;
    for (std::size_t i = range.first; i < range.last; ++i) {
        if (IsSymbol(i, "(")) ++depth;
        else if (IsSymbol(i, ")")) --depth;
        else if (depth == 0 && Is(i, head) && (blank == std::string_view::npos || Is(i + 1, keyword.substr(blank + 1))))
            return i;
    }
    return range.last;
}

std::size_t cSQLReader::Closing(std::size_t open, Range within) const {
    const std::size_t close = jet::detail::ClosingParen(tokens_, open, within.last);
    // A parenthesis left open before the end of `within` is a reading failure, so callers always
    // get a close inside the range.
    if (close >= within.last) Fail("閉じていないかっこがあります");
    return close;
}

bool cSQLReader::SubQueryAt(std::size_t index) const { return IsSymbol(index, "(") && Is(index + 1, "SELECT"); }

// An empty range gives no items and no failure. For "a,,b" there are two commas but, with the
// empty item left out, only two items, so the check fails.
std::vector<cSQLReader::Range> cSQLReader::Items(Range range) const {
    std::vector<Range> items;
    for (const auto& [first, last] : jet::detail::SplitTopLevel(tokens_, range.first, range.last)) items.push_back({first, last});
    // A comma at either end, or two in a row, leave an item out: each must hold something.
    std::size_t commas = 0;
    int depth = 0;
    for (std::size_t i = range.first; i < range.last; ++i) {
        if (IsSymbol(i, "(")) ++depth;
        else if (IsSymbol(i, ")")) --depth;
        else if (depth == 0 && IsSymbol(i, ",")) ++commas;
    }
    if (!range.empty() && items.size() != commas + 1) Fail("空の項目があります");
    return items;
}

cSQLReader::Statement cSQLReader::ReadStatement(Range range) const {
    Statement s;
    std::size_t at = range.first;
    if (!Is(at, "SELECT")) Fail("SELECT で始まっていません");
    ++at;
    // ALL is accepted and dropped, since it changes nothing.
    if (Is(at, "ALL")) {
        ++at;
    } else if (Is(at, "DISTINCT") || Is(at, "DISTINCTROW")) {
        s.distinct = true;
        ++at;
    }
    if (Is(at, "TOP")) {
        // TOP must be followed by a number. "TOP 10 PERCENT" gives `top` the tokens 10 and
        // PERCENT, and "TOP 10" gives the 10 alone.
        if (at + 1 >= range.last || tokens_[at + 1].kind != Token::Number) Fail("TOP の件数がありません");
        s.top = {at + 1, at + (Is(at + 2, "PERCENT") ? 3 : 2)};
        at = s.top.last;
    }
    // The phrases in the order the language has them; each at most once, each with words.
    enum Phrase { Columns, From, Where, GroupBy, Having, OrderBy };
    // Indexed by Phrase, so `current` selects the range being filled.
    Range* phrases[] = {&s.columns, &s.from, &s.where, &s.groupBy, &s.having, &s.orderBy};
    Phrase current = Columns;
    s.columns.first = at;
    std::size_t end = range.last;
    // A trailing semicolon is recorded and left out of the last phrase; any other top-level
    // semicolon fails.
    if (end > at && IsSymbol(end - 1, ";")) {
        s.semicolon = true;
        --end;
    }
    // The current phrase ends at the keyword, and the next one begins after the keyword's words.
    // Because `next` must come after `current`, each phrase is allowed once, in order, so "WHERE …
    // ORDER BY … WHERE" fails.
    const auto start = [&](Phrase next, std::size_t keyword, std::size_t words) {
        if (next <= current) Fail("句の順序が正しくありません");
        phrases[current]->last = keyword;
        current = next;
        phrases[current]->first = keyword + words;
    };
    int depth = 0;
    std::size_t i = at;
    for (; i < end; ++i) {
        if (IsSymbol(i, "(")) {
            ++depth;
        } else if (IsSymbol(i, ")")) {
            if (--depth < 0) Fail("閉じるかっこが多すぎます");
        } else if (depth > 0) {
            continue;
        } else if (IsSymbol(i, ";")) {
            Fail("文の途中に ; があります");
        } else if (Is(i, "UNION")) {
            // Scanning stops here, so the current phrase ends at UNION and the rest is not read;
            // ReadInFull turns this flag into a failure.
            s.unions = true;
            break;
        } else if (Is(i, "FROM")) {
            start(From, i, 1);
        } else if (Is(i, "WHERE")) {
            start(Where, i, 1);
        } else if (Is(i, "HAVING")) {
            start(Having, i, 1);
        } else if ((Is(i, "GROUP") || Is(i, "ORDER")) && Is(i + 1, "BY")) {
            start(Is(i, "GROUP") ? GroupBy : OrderBy, i, 2);
            ++i;
        }
    }
    // After a UNION the scan stopped early, so an open count there does not fail here.
    if (depth != 0 && !s.unions) Fail("閉じていないかっこがあります");
    phrases[current]->last = i;
    if (s.columns.empty()) Fail("選択する列がありません");
    if (s.from.empty()) Fail("FROM 句がありません");
    // A phrase that was never started keeps first at 0. A started one begins after its keyword, so
    // its first is at least 1, and an empty range there means a keyword with no words after it.
    for (Range* phrase : {&s.where, &s.groupBy, &s.having, &s.orderBy})
        if (phrase->first != 0 && phrase->empty()) Fail("句の中身がありません");
    return s;
}

// Accepts "T", "T a" and "T AS a", and nothing more. For "B_取扱物件 AS b" it gives table B_取扱物件 and
// alias b.
bool cSQLReader::SingleTable(Range from, std::string& table, std::string& alias) const {
    std::size_t at = from.first;
    if (at >= from.last || !IsName(tokens_[at])) return false;
    table = tokens_[at].text;
    alias.clear();
    ++at;
    if (Is(at, "AS")) ++at;
    if (at < from.last) {
        if (!IsName(tokens_[at])) return false;
        alias = tokens_[at].text;
        ++at;
    }
    // "T AS" with nothing after it reaches the end with an empty alias and is rejected by the
    // second test.
    return at == from.last && !(Is(from.first + 1, "AS") && alias.empty());
}

std::vector<cSQLReader::Table> cSQLReader::Tables(Range from) const {
    std::vector<Table> tables;
    // When false, a name right after a table is not read as another table.
    bool expected = true;  // a table's name comes next: at the start, after JOIN or a comma
    for (std::size_t i = from.first; i < from.last; ++i) {
        if (SubQueryAt(i) || tokens_[i].kind == Token::Derived) Fail("FROM に副問合せの表があります");
        if (IsSymbol(i, "(") || IsSymbol(i, ")")) continue;
        if (Is(i, "JOIN") || IsSymbol(i, ",")) {
            expected = true;
        } else if (Is(i, "ON")) {
            // Moves to the end of the join's condition; the loop's ++i then lands on the JOIN,
            // INNER, LEFT, RIGHT or ")" that ended it.
            i = JoinConditionEnd(i, from) - 1;
        } else if (expected && IsName(tokens_[i])) {
            Table table{tokens_[i].text, {}};
            const std::size_t next = Is(i + 1, "AS") ? i + 2 : i + 1;
            // INNER, LEFT, RIGHT and OUTER are not in Reserved, so without this test "A LEFT JOIN
            // B" would take LEFT as A's alias.
            const bool joining = Is(next, "INNER") || Is(next, "LEFT") || Is(next, "RIGHT") || Is(next, "OUTER");
            if (next < from.last && IsName(tokens_[next]) && !joining) {
                table.alias = tokens_[next].text;
                i = next;
            }
            tables.push_back(std::move(table));
            expected = false;
        }
    }
    if (tables.empty()) Fail("FROM に表がありません");
    return tables;
}

// In "(A JOIN B ON A.x=B.x) JOIN C" the condition ends at the ")" that closes the group, not at a
// parenthesis opened inside it.
std::size_t cSQLReader::JoinConditionEnd(std::size_t on, Range from) const {
    // The join's condition runs to the next JOIN, closing parenthesis or the end.
    int depth = 0;
    std::size_t i = on + 1;
    for (; i < from.last; ++i) {
        if (IsSymbol(i, "(")) ++depth;
        else if (IsSymbol(i, ")") && depth-- == 0) break;
        else if (depth == 0 && (Is(i, "INNER") || Is(i, "LEFT") || Is(i, "RIGHT") || Is(i, "JOIN"))) break;
    }
    return i;
}

// Each range runs from just after ON to where JoinConditionEnd stops.
std::vector<cSQLReader::Range> cSQLReader::JoinConditions(Range from) const {
    std::vector<Range> conditions;
    for (std::size_t i = from.first; i < from.last; ++i)
        if (Is(i, "ON")) conditions.push_back({i + 1, JoinConditionEnd(i, from)});
    return conditions;
}

// The whole range must be used: anything left after the tree is read fails.
cSQLReader::Condition cSQLReader::ReadConditions(Range range) const {
    if (range.empty()) Fail("条件がありません");
    std::size_t at = range.first;
    Condition all = ReadJoined(at, range.last, Condition::Kind::Or);
    if (at != range.last) Fail("条件の後に読めない語があります");
    return all;
}

// AND binds tighter than OR. "a=1 OR b=2 AND c=3" reads as Or[a=1, And[b=2, c=3]], and a node with
// one part is replaced by that part.
cSQLReader::Condition cSQLReader::ReadJoined(std::size_t& at, std::size_t last, Condition::Kind kind) const {
    // OR joins groups of AND, AND joins single conditions.
    const auto operand = [&] { return kind == Condition::Kind::Or ? ReadJoined(at, last, Condition::Kind::And) : ReadUnary(at, last); };
    Condition joined = Node(kind);
    joined.parts.push_back(operand());
    while (at < last && Is(at, kind == Condition::Kind::Or ? "OR" : "AND")) {
        ++at;
        joined.parts.push_back(operand());
    }
    if (joined.parts.size() == 1) return std::move(joined.parts.front());
    return joined;
}

cSQLReader::Condition cSQLReader::ReadUnary(std::size_t& at, std::size_t last) const {
    if (at >= last) Fail("条件が途中で終わっています");
    // NOT takes only the next unary, so "NOT a=1 AND b=2" reads as And[Not[a=1], b=2].
    if (Is(at, "NOT")) {
        ++at;
        Condition negated = Node(Condition::Kind::Not);
        negated.parts.push_back(ReadUnary(at, last));
        return negated;
    }
    // Parentheses around conditions make a group; parentheses that open an operand ("(価格)>100",
    // a sub-query) belong to a term.
    if (IsSymbol(at, "(") && !SubQueryAt(at)) {
        const std::size_t close = Closing(at, {at, last});
        const std::size_t next = close + 1;
        // The group is decided by what follows the closing parenthesis. In "(a=1 OR b=2) AND c=3"
        // an AND follows, so it is a group. In "(価格)>100" a ">" follows, so the parentheses belong
        // to the term.
        if (next == last || IsSymbol(next, ")") || Is(next, "AND") || Is(next, "OR")) {
            std::size_t inner = at + 1;
            if (inner == close) Fail("かっこの中に条件がありません");
            Condition group = ReadJoined(inner, close, Condition::Kind::Or);
            if (inner != close) Fail("かっこの中に読めない語があります");
            group.parenthesised = true;
            at = next;
            return group;
        }
    }
    const std::size_t end = TermEnd(at, last);
    if (end == at) Fail("条件がありません");
    Condition term = Node(Condition::Kind::Term);
    term.tokens = {at, end};
    at = end;
    return term;
}

// The AND of a BETWEEN does not end the term: in "価格 BETWEEN 1 AND 5 AND x=1" the first AND clears
// the flag and the second ends the term. An unmatched ")" ends it too, which is the close of the
// group it stands in.
std::size_t cSQLReader::TermEnd(std::size_t at, std::size_t last) const {
    int depth = 0;
    bool between = false;
    for (std::size_t i = at; i < last; ++i) {
        if (IsSymbol(i, "(")) {
            ++depth;
        } else if (IsSymbol(i, ")")) {
            if (depth == 0) return i;
            --depth;
        } else if (depth == 0) {
            if (Is(i, "BETWEEN")) between = true;
            else if (Is(i, "AND") && between) between = false;
            else if (Is(i, "AND") || Is(i, "OR")) return i;
        }
    }
    if (depth != 0) Fail("閉じていないかっこがあります");
    return last;
}

// Reads an expression from a position and tells where it ends: the first word that cannot go on
// with it (a comparison, a keyword, the end of the range).
struct cSQLReader::ExpressionReader {
    const cSQLReader& reader;
    std::size_t at;
    std::size_t last;
    std::vector<Operand>* fields;
    std::vector<Range>* subQueries;

    // Gives null at or after `last`, so every reading loop stops at the end of the range.
    const Token* token(std::size_t i) const { return i < last ? &reader.tokens_[i] : nullptr; }

    // Operators are read left to right without precedence, only to find where the expression ends.
    // "価格" keeps its Field kind, while "価格*1.1" becomes one compound over both operands.
    Operand Expression() {
        const std::size_t first = at;
        Operand one = Unary();
        bool compound = false;
        while (const Token* t = token(at)) {
            const bool arithmetic =
                t->kind == Token::Symbol && std::find(Arithmetic.begin(), Arithmetic.end(), t->text) != Arithmetic.end();
            if (!arithmetic && !t->is("MOD")) break;
            ++at;
            // The operand after an operator is read for its fields and sub-queries; its value is
            // not kept.
            Unary();
            compound = true;
        }
        if (!compound) return one;
        return Compound(first, at);
    }

    // A value or a condition (IIF's first argument): conditions joined by AND, OR and NOT.
    Operand Argument(Range range) {
        Condition conditions = reader.ReadConditions(range);
        ForEachTerm(conditions, [&](Condition& term) {
            const Term read = reader.ReadTerm(term.tokens);
            if (fields) fields->insert(fields->end(), read.fields.begin(), read.fields.end());
            if (subQueries) subQueries->insert(subQueries->end(), read.subQueries.begin(), read.subQueries.end());
        });
        return Compound(range.first, range.last);
    }

    Operand Unary() {
        const std::size_t first = at;
        // A sign on a number is folded into it: "-5" gives Number -5 over both tokens. "-価格" stays
        // a compound.
        if (const Token* t = token(at); t && (t->isSymbol("-") || t->isSymbol("+"))) {
            ++at;
            Operand inner = Unary();
            if (inner.kind == Operand::Kind::Number) {
                if (t->isSymbol("-")) inner.number = -inner.number;
                inner.tokens = {first, at};
                return inner;
            }
            return Compound(first, at);
        }
        return Primary();
    }

    Operand Primary() {
        const Token* t = token(at);
        if (!t) Fail("値がありません");
        const std::size_t first = at;
        Operand o;
        switch (t->kind) {
        case Token::Number:
            ++at;
            o.kind = Operand::Kind::Number;
            o.number = std::strtod(t->text.c_str(), nullptr);
            break;
        case Token::String:
        case Token::Date:
            ++at;
            o.kind = Operand::Kind::Text;
            break;
        case Token::Symbol:
            // The only symbol that can start a value is an opening parenthesis.
            if (!t->isSymbol("(")) Fail("値の位置に「" + t->text + "」があります");
            {
                const std::size_t close = reader.Closing(at, {at, last});
                if (reader.SubQueryAt(at)) {
                    o.kind = Operand::Kind::SubQuery;
                    o.subQuery = {at + 1, close};
                    if (subQueries) subQueries->push_back(o.subQuery);
                } else {
                    // A value in parentheses is still that value; a condition in them is a Yes/No value.
                    ExpressionReader inner{reader, at + 1, close, fields, subQueries};
                    // A value in parentheses that starts with NOT can only be a condition.
                    if (reader.Is(at + 1, "NOT")) {
                        o = Argument({at + 1, close});
                    } else {
                        const Operand value = inner.Expression();
                        // For "(価格>100)" the inner reader stops at ">", short of the close, so the
                        // contents are read again as conditions.
                        o = inner.at == close ? value : Argument({at + 1, close});
                    }
                }
                at = close + 1;
            }
            break;
        case Token::Word:
            // NULL, TRUE and FALSE are constants and never fields.
            if (t->is("NULL") || t->is("TRUE") || t->is("FALSE")) {
                ++at;
                o.kind = Operand::Kind::Constant;
                break;
            }
            [[fallthrough]];
        case Token::Ident:
            if (!IsName(*t)) Fail("値の位置に「" + t->text + "」があります");
            ++at;
            // Only a plain word before "(" is a call; an Ident there reads as a field and the
            // expression ends at the parenthesis.
            if (const Token* open = token(at); open && open->isSymbol("(") && t->kind == Token::Word) {
                // A call: its arguments are expressions, but for the star of Count(*), which counts rows.
                const std::size_t close = reader.Closing(at, {at, last});
                // Only the exact tokens COUNT ( * ) skip the argument reading, because "*" cannot
                // be read as a value.
                if (!reader.CountsRows(first)) {
                    // Each argument is read as conditions, so "IIf(価格>100, 1, 0)" reads its first
                    // argument too.
                    for (const Range& argument : reader.Items({at + 1, close})) Argument(argument);
                }
                at = close + 1;
                o.kind = Operand::Kind::Call;
                o.name = t->text;
                break;
            }
            o.kind = Operand::Kind::Field;
            o.name = t->text;
            // "B_取扱物件.価格" or "B_取扱物件!価格" gives qualifier B_取扱物件 and name 価格.
            if (const Token* dot = token(at); dot && (dot->isSymbol(".") || dot->isSymbol("!"))) {
                const Token* field = token(at + 1);
                if (!field || !IsName(*field)) Fail("「.」の後に列名がありません");
                o.qualifier = o.name;
                o.name = field->text;
                at += 2;
            }
            break;
        default:
            Fail("値の位置に「" + t->text + "」があります");
        }
        o.tokens = {first, at};
        // Only fields are collected; a call is not, though the fields in its arguments are.
        if (o.kind == Operand::Kind::Field && fields) fields->push_back(o);
        return o;
    }
};

// The expression must use the whole range; anything after it fails.
cSQLReader::Operand cSQLReader::ReadExpression(Range range, std::vector<Operand>* fields,
                                               std::vector<Range>* subQueries) const {
    if (range.empty()) Fail("値がありません");
    ExpressionReader reader{*this, range.first, range.last, fields, subQueries};
    Operand value = reader.Expression();
    if (reader.at != range.last) Fail("値の後に読めない語があります");
    return value;
}

// Reads EXISTS, a comparison, IS [NOT] NULL, or [NOT] LIKE, BETWEEN or IN. An operand standing
// alone, such as a Yes/No field, gives a term with an empty op and no right side.
cSQLReader::Term cSQLReader::ReadTerm(Range range) const {
    Term term;
    ExpressionReader reader{*this, range.first, range.last, &term.fields, &term.subQueries};
    const auto operand = [&] { return reader.Expression(); };
    std::size_t& at = reader.at;
    if (Is(at, "EXISTS")) {
        ++at;
        if (!SubQueryAt(at)) Fail("EXISTS の後に副問合せがありません");
        term.op = "EXISTS";
        term.right.push_back(operand());
    } else {
        term.left = operand();
        if (at < range.last && tokens_[at].kind == Token::Symbol &&
            std::find(Comparisons.begin(), Comparisons.end(), tokens_[at].text) != Comparisons.end()) {
            term.op = tokens_[at++].text;
            term.right.push_back(operand());
        } else if (Is(at, "IS")) {
            ++at;
            // In "IS NOT NULL" the NOT sets `negated` and op stays "IS NULL"; the same holds
            // before LIKE, BETWEEN and IN.
            term.negated = Is(at, "NOT");
            if (term.negated) ++at;
            if (!Is(at, "NULL")) Fail("IS の後に NULL がありません");
            ++at;
            term.op = "IS NULL";
        } else if (at < range.last) {
            term.negated = Is(at, "NOT");
            if (term.negated) ++at;
            if (Is(at, "LIKE")) {
                ++at;
                term.op = "LIKE";
                term.right.push_back(operand());
            } else if (Is(at, "BETWEEN")) {
                ++at;
                term.op = "BETWEEN";
                term.right.push_back(operand());
                if (!Is(at, "AND")) Fail("BETWEEN の後に AND がありません");
                ++at;
                term.right.push_back(operand());
            } else if (Is(at, "IN")) {
                ++at;
                term.op = "IN";
                if (!IsSymbol(at, "(")) Fail("IN の後にかっこがありません");
                const std::size_t close = Closing(at, range);
                // "IN ((SELECT ...))": the sub-query in a second pair of parentheses.
                std::size_t open = at;
                // For "IN ((SELECT …))" the sub-query is read from the inner parenthesis, but only
                // when that pair closes right before the outer one.
                if (IsSymbol(open + 1, "(") && SubQueryAt(open + 1) && Closing(open + 1, range) + 1 == close) ++open;
                if (SubQueryAt(open)) {
                    // The sub-query is read as one operand through Primary, which also records its
                    // range.
                    reader.at = open;
                    term.right.push_back(operand());
                } else {
                    // Each list item is read as one expression and must use its whole item.
                    for (const Range& item : Items({at + 1, close})) {
                        ExpressionReader inner{*this, item.first, item.last, &term.fields, &term.subQueries};
                        term.right.push_back(inner.Expression());
                        if (inner.at != item.last) Fail("IN の項目を読めません");
                    }
                    if (term.right.empty()) Fail("IN の項目がありません");
                }
                // In both branches the term goes on after the outer parenthesis.
                at = close + 1;
            } else {
                Fail("条件の演算子を読めません");
            }
        }
    }
    if (at != range.last) Fail("条件の後に読めない語があります");
    return term;
}

// Rewrites a tree as text. A term uses its replacement text when one is set and its source text
// otherwise, so conditions left untouched keep their spacing.
std::string cSQLReader::Written(const Condition& condition) const {
    using Kind = Condition::Kind;
    std::string text;
    switch (condition.kind) {
    case Kind::Term:
        text = condition.written ? *condition.written : Source(condition.tokens);
        break;
    case Kind::Not: {
        const Condition& inner = condition.parts.front();
        // A group under NOT keeps its parentheses, however it came to be.
        const bool group = inner.kind != Kind::Term && inner.kind != Kind::Not && !inner.parenthesised;
        text = "NOT " + (group ? "(" + Written(inner) + ")" : Written(inner));
        break;
    }
    case Kind::And:
    case Kind::Or: {
        const std::string joiner = condition.kind == Kind::And ? " AND " : " OR ";
        for (const Condition& part : condition.parts) {
            if (!text.empty()) text += joiner;
            // And[Or[a,b], c] is written "(a OR b) AND c". An AND inside an OR needs no
            // parentheses, since AND binds tighter.
            const bool group = condition.kind == Kind::And && part.kind == Kind::Or && !part.parenthesised;
            text += group ? "(" + Written(part) + ")" : Written(part);
        }
        break;
    }
    }
    return condition.parenthesised ? "(" + text + ")" : text;
}

// Visits every leaf, depth-first and left to right, including terms under NOT and OR.
void cSQLReader::ForEachTerm(Condition& condition, const std::function<void(Condition& term)>& visit) {
    if (condition.kind == Condition::Kind::Term) {
        visit(condition);
        return;
    }
    for (Condition& part : condition.parts) ForEachTerm(part, visit);
}

// Drops terms only from AND chains: a NOT or OR node is kept whole without asking about its terms.
// From And[a,b,c], dropping b leaves And[a,c], and dropping a and b leaves c itself, with the
// parentheses kept. A false result means nothing is left, so the caller removes the node.
bool cSQLReader::Prune(Condition& condition, const std::function<bool(const Condition& term)>& drop) {
    if (condition.kind == Condition::Kind::Term) return !drop(condition);
    if (condition.kind != Condition::Kind::And) return true;
    std::erase_if(condition.parts, [&](Condition& part) { return !Prune(part, drop); });
    if (condition.parts.empty()) return false;
    if (condition.parts.size() == 1) {
        Condition only = std::move(condition.parts.front());
        only.parenthesised = only.parenthesised || condition.parenthesised;
        condition = std::move(only);
    }
    return true;
}

// Checks that every phrase reads: select items, FROM, WHERE, HAVING, GROUP BY and ORDER BY. It
// then reads each sub-query it found the same way, at any depth.
void cSQLReader::ReadInFull(Range range) const {
    const Statement s = ReadStatement(range);
    if (s.unions) Fail("UNION があります");
    std::vector<Range> subQueries;
    for (const Range& item : Items(s.columns)) {
        // "*" and "table.*"
        if (IsSymbol(item.last - 1, "*") && (item.last - item.first == 1 || (item.last - item.first == 3 && IsSymbol(item.first + 1, "."))))
            continue;
        Range value = item;
        // "価格*2 AS 税込" is read as "価格*2"; at least three tokens are needed so that a lone "AS x"
        // is not cut down to nothing.
        if (value.last - value.first >= 3 && Is(value.last - 2, "AS")) value.last -= 2;
        ReadExpression(value, nullptr, &subQueries);
    }
    // Sub-queries in FROM are only collected here and read later with the others.
    for (std::size_t i = s.from.first; i < s.from.last; ++i) {
        if (tokens_[i].kind == Token::Derived) Fail("FROM に [SELECT ...]. の表があります");
        if (SubQueryAt(i)) {
            const std::size_t close = Closing(i, s.from);
            subQueries.push_back({i + 1, close});
            i = close;
        }
    }
    for (const Range& phrase : {s.where, s.having}) {
        if (phrase.empty()) continue;
        Condition conditions = ReadConditions(phrase);
        ForEachTerm(conditions, [&](Condition& term) {
            const Term read = ReadTerm(term.tokens);
            subQueries.insert(subQueries.end(), read.subQueries.begin(), read.subQueries.end());
        });
    }
    for (const Range& item : Items(s.groupBy)) ReadExpression(item, nullptr, &subQueries);
    for (Range item : Items(s.orderBy)) {
        // A trailing ASC or DESC is not part of the sort value.
        if (Is(item.last - 1, "ASC") || Is(item.last - 1, "DESC")) --item.last;
        ReadExpression(item, nullptr, &subQueries);
    }
    for (const Range& sub : subQueries) ReadInFull(sub);
}

// Only the four tokens COUNT ( * ) in a row match.
bool cSQLReader::CountsRows(std::size_t index) const {
    return Is(index, "COUNT") && IsSymbol(index + 1, "(") && IsSymbol(index + 2, "*") && IsSymbol(index + 3, ")");
}

// Names inside sub-queries are skipped, and a name followed by "." or "!" is a qualifier, not a
// table, so "B_取扱物件.価格" does not count. Letter case is ignored.
bool cSQLReader::NamesTable(Range range, std::string_view table) const {
    for (std::size_t i = range.first; i < range.last; ++i) {
        if (SubQueryAt(i)) {
            i = Closing(i, range);
            continue;
        }
        if (tokens_[i].isName() && vb::StrComp(tokens_[i].text, table, vb::vbTextCompare) == 0 && !IsSymbol(i + 1, ".") &&
            !IsSymbol(i + 1, "!"))
            return true;
    }
    return false;
}
