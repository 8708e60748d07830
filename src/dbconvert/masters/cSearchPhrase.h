#pragma once
#include <functional>
#include <set>
#include <string>
#include <string_view>

#include "dbconvert/masters/cSQLReader.h"

// The WHERE phrase of a stored property search, read into its conditions so that one rewrite step
// can give every term of its kind a new form where it stands, and written back. The terms of every
// sub-query are the step's as well, at any depth: the step runs on that sub-query's own phrase in
// turn, and the sub-query takes the result. Each level knows the table it reads, so that a field is
// resolved to its table by its qualifier or, without one, by the level it stands in.
class cSearchPhrase {
public:
    using Condition = cSQLReader::Condition;

    // The table a level of the search reads (as written), its alias, the tables joined to it, and the
    // level it stands in.
    struct Scope {
        std::string table, alias;
        std::vector<cSQLReader::Table> joined;
        const Scope* outer = nullptr;
    };
    // Where a term stands.
    struct Place {
        const Scope* scope = nullptr;  // the level of the term's phrase
        bool topChain = false;  // in the AND chain of the search's own phrase
        bool negated = false;   // under NOT
        bool nested = false;    // in a sub-query on the property table
        Condition* andGroup = nullptr;  // the group of AND that holds it, if any
        Condition::Kind parent = Condition::Kind::Term;  // the node that holds it; Term at the top
    };
    // How a new text joins its conditions, so that it is put in parentheses where the words around
    // it would bind otherwise, or be hard to read: conditions joined by OR anywhere but among others
    // joined by OR, conditions joined by AND anywhere but in a chain of AND.
    enum class Joined { None, And, Or };

    using Step = std::function<void(cSearchPhrase& phrase, Condition& term, const cSQLReader::Term& read, const Place& place)>;

    // The phrase ("WHERE ..." or empty) with the step run on every term; the phrase as given when the
    // step changed nothing. `nested` tells that the phrase is a sub-query's.
    // `scope` is the level of the phrase; none for the property table's own.
    static std::string Rewrite(const std::string& phrase, const Step& step, bool nested = false, const Scope* scope = nullptr);
    // The table a field of a term names: the innermost one whose name or alias is its qualifier,
    // letter case ignored; error 5 when the qualifier names no table of the search. A field without
    // one is of the tables of the term's own level: the one, or each of those joined there.
    static std::vector<std::string> TablesOf(const cSQLReader::Operand& field, const Place& place);
    // The level that reads the tables of a FROM phrase, inside `outer`.
    static Scope LevelOf(const cSQLReader& reader, cSQLReader::Range from, const Scope* outer = nullptr);

    const cSQLReader& Reader() const { return reader_; }
    // The words of the term as written.
    std::string Source(const Condition& term) const { return reader_.Source(term.tokens); }
    void Replace(Condition& term, const Place& place, std::string text, Joined joined = Joined::None);
    // Takes the term out of the search's own AND chain; error 5 anywhere else.
    void Remove(Condition& term, const Place& place);

    // The old tables that the new database splits by class: B_物件 and its child table B_物件接道.
    static constexpr std::string_view SplitTables[] = {"B_物件", "B_物件接道"};
    // Whether a name is one of the split tables, letter case ignored.
    static bool IsSplitTable(std::string_view name);
    // Whether the words of a range name one of the split tables (see cSQLReader::NamesTable).
    static bool NamesASplitTable(const cSQLReader& reader, cSQLReader::Range range);
    // The sub-query [first, last) read when it reads one of the split tables alone; its table in
    // `table`. False for a sub-query on any other table; error 5 for one that reads a split table
    // among others.
    static bool OnSplitTable(const cSQLReader& reader, cSQLReader::Range sub, cSQLReader::Statement& read,
                             std::string& table, std::string& alias);

private:
    explicit cSearchPhrase(std::string phrase) : reader_(std::move(phrase)) {}
    void Visit(Condition& node, const Place& place, const Step& step, bool nested);
    static const Scope PropertyScope;

    cSQLReader reader_;
    bool changed_ = false;
    std::set<const Condition*> removed_;
};
