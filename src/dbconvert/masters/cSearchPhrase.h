#pragma once
#include <functional>
#include <set>
#include <string>
#include <string_view>

#include "dbconvert/masters/cSQLReader.h"

// The WHERE phrase of a stored property search, read into its conditions so that one rewrite step
// can give every term of its kind a new form where it stands, and written back. The terms of a
// sub-query on the property table are the step's as well: the step runs on that sub-query's own
// phrase in turn, and the sub-query takes the result.
class cSearchPhrase {
public:
    using Condition = cSQLReader::Condition;

    // Where a term stands.
    struct Place {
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
    static std::string Rewrite(const std::string& phrase, const Step& step, bool nested = false);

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
    // Whether a field's qualifier names the property table itself (or is empty).
    static bool OfPropertyTable(std::string_view qualifier);
    // The sub-query [first, last) read when it reads one of the split tables alone; its table in
    // `table`. False for a sub-query on any other table; error 5 for one that reads a split table
    // among others.
    static bool OnSplitTable(const cSQLReader& reader, cSQLReader::Range sub, cSQLReader::Statement& read,
                             std::string& table, std::string& alias);

private:
    explicit cSearchPhrase(std::string phrase) : reader_(std::move(phrase)) {}
    void Visit(Condition& node, const Place& place, const Step& step, bool nested);

    cSQLReader reader_;
    bool changed_ = false;
    std::set<const Condition*> removed_;
};
