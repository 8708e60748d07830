#pragma once
#include <cstddef>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/jet/JetLexer.h"

// Reads the Jet SQL of a stored search into its parts, so that a rewrite can account for every one
// of them: the phrases of a SELECT (select list, FROM, WHERE, GROUP BY, HAVING, ORDER BY, UNION),
// the conditions of a WHERE phrase as terms joined by AND, OR and NOT, and each term as a comparison
// of operands (a field, a number, a text, a sub-query, a call, an expression). The words are those of
// the database engine's own lexer, so a search is split as the engine that runs it splits it: in
// any letter case and blank spacing, full-width blanks included, with quoted texts and bracketed
// names taken whole. Whatever the reader cannot place raises error 5 with a description in Japanese.
//
// Conditions are written back from the parts read: a term as it was written, or the text a rewrite
// gave it; joining words in upper case with one blank around them; parentheses where the text had
// them or where the joining words need them.
class cSQLReader {
public:
    using Token = jet::detail::Token;

    // Tokens [first, last) of the text.
    struct Range {
        std::size_t first = 0, last = 0;
        bool empty() const { return first >= last; }
    };

    // One SELECT; an empty range for each phrase it lacks.
    struct Statement {
        bool distinct = false;       // DISTINCT or DISTINCTROW
        Range top;                   // TOP's count and PERCENT
        Range columns;               // the select list
        Range from, where, groupBy, having, orderBy;
        bool unions = false;         // a UNION follows the first SELECT
        bool semicolon = false;      // the statement ends in ";"
    };

    // An operand of a comparison.
    struct Operand {
        enum class Kind { Field, Number, Text, Constant, SubQuery, Call, Expression };
        Kind kind = Kind::Expression;
        Range tokens;
        std::string qualifier;  // Field: the table or alias before "." ("" when none), brackets taken off
        std::string name;       // Field: the field's name; Call: the function's name
        double number = 0;      // Number: its value, sign included
        Range subQuery;         // SubQuery: from SELECT to the last word before its ")"
    };

    // A condition that is no group: "left op right".
    struct Term {
        Operand left;
        // "=", "<>", "<", "<=", ">", ">=", "LIKE", "IN", "BETWEEN", "IS NULL", "EXISTS", or "" for a
        // value that stands alone (a Yes/No field).
        std::string op;
        bool negated = false;         // NOT LIKE, NOT IN, NOT BETWEEN, IS NOT NULL
        std::vector<Operand> right;   // the other side; IN: each item or the one sub-query; BETWEEN: both bounds
        std::vector<Operand> fields;  // every field the term names outside its sub-queries
        std::vector<Range> subQueries;  // every sub-query of the term, outermost only
    };

    // A WHERE phrase's conditions as a tree.
    struct Condition {
        enum class Kind { Term, And, Or, Not };
        Kind kind = Kind::Term;
        bool parenthesised = false;      // written inside its own parentheses
        std::vector<Condition> parts;    // And, Or: the operands; Not: the one it negates
        Range tokens;                    // Term: its words
        std::optional<std::string> written;  // Term: the text a rewrite gave it
    };

    explicit cSQLReader(std::string text);

    const std::string& Text() const { return text_; }
    const std::vector<Token>& Tokens() const { return tokens_; }
    Range All() const { return {0, tokens_.size()}; }
    // The text of a range as written, from its first word to its last.
    std::string Source(Range range) const;
    // The text of a range as written, each of the given ranges inside it replaced by its text.
    struct Replacement {
        Range range;
        std::string text;
    };
    std::string Source(Range range, std::vector<Replacement> replacements) const;

    // Whether the token is the keyword (a word, letter case ignored; keyword in upper case).
    bool Is(std::size_t index, std::string_view keyword) const;
    bool IsSymbol(std::size_t index, std::string_view symbol) const;
    // Where the first of the keywords stands in the range outside parentheses; range.last when none.
    // A keyword of two words ("ORDER BY") is two tokens.
    std::size_t Find(Range range, std::string_view keyword) const;
    // Where the parenthesis at `open` closes; error 5 when it does not within the range.
    std::size_t Closing(std::size_t open, Range within) const;
    // Whether a sub-query opens at the index: "(" followed by SELECT.
    bool SubQueryAt(std::size_t index) const;
    // Whether Count(*) stands at the index: a count of rows, read as a call without arguments.
    bool CountsRows(std::size_t index) const;

    // A SELECT that runs to the end of the range; error 5 for anything else.
    Statement ReadStatement(Range range) const;
    // The names of a FROM phrase that is a table alone: "t", "[t]", "t AS a", "t a"; false when it is
    // anything else.
    bool SingleTable(Range from, std::string& table, std::string& alias) const;
    // The tables of a FROM phrase of tables and joins ("a AS x INNER JOIN b ON ...", "a, b"), each
    // with its alias ("" when none), in the order written; error 5 for a sub-query in it.
    struct Table {
        std::string name, alias;
    };
    std::vector<Table> Tables(Range from) const;
    // The conditions of the joins of a FROM phrase, the words after each ON.
    std::vector<Range> JoinConditions(Range from) const;
    // The conditions of a WHERE phrase (the words after WHERE); error 5 for a phrase that is no
    // condition, an empty one included.
    Condition ReadConditions(Range range) const;
    // One term; error 5 when it is no condition of a form the reader knows.
    Term ReadTerm(Range range) const;
    // The fields and sub-queries of an expression (a sort key, a select item); error 5 when it is none.
    Operand ReadExpression(Range range, std::vector<Operand>* fields = nullptr,
                           std::vector<Range>* subQueries = nullptr) const;
    // Reads a SELECT and every sub-query in it through: its select items, the conditions of its WHERE
    // and HAVING term by term, its groups and sort keys; error 5 at the first part it cannot read.
    void ReadInFull(Range range) const;
    // Whether the words of a range name the table (its name standing alone, not qualifying a field),
    // letter case ignored; the sub-queries inside the range are not looked at.
    bool NamesTable(Range range, std::string_view table) const;
    // The comma-separated items of a range outside parentheses.
    std::vector<Range> Items(Range range) const;

    // The conditions written back.
    std::string Written(const Condition& condition) const;

    // Visits every term of the tree with the node that holds it.
    static void ForEachTerm(Condition& condition, const std::function<void(Condition& term)>& visit);
    // Takes out every term that `drop` names from the groups of AND the tree opens with (a term
    // under OR or NOT stays); a group left empty goes too, and one left with a single condition
    // gives way to it, its parentheses passing on. False when nothing is left.
    static bool Prune(Condition& condition, const std::function<bool(const Condition& term)>& drop);

    [[noreturn]] static void Fail(std::string_view why);

private:
    struct ExpressionReader;

    // The conditions from `at` on, joined by the kind's word (Or or And); `at` moves past them.
    Condition ReadJoined(std::size_t& at, std::size_t last, Condition::Kind kind) const;
    // One condition from `at` on: NOT and what it negates, a group in parentheses, or a term.
    Condition ReadUnary(std::size_t& at, std::size_t last) const;
    // Where the condition of the join whose ON stands at `on` ends: the next join, the ")" that
    // closes its group, or the end of the phrase.
    std::size_t JoinConditionEnd(std::size_t on, Range from) const;
    // The end of the term that starts at `at`: the AND or OR that ends it, the ")" of its group, or last.
    std::size_t TermEnd(std::size_t at, std::size_t last) const;

    std::string text_;
    std::vector<Token> tokens_;
};
