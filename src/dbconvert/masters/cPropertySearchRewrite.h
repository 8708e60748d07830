#pragma once
#include <functional>
#include <string>
#include <string_view>

#include "dbconvert/masters/cSQLReader.h"

// A stored property search of the old schema in the new one. The search is read in full
// (cSQLReader) and converted only when every part of it is accounted for: a select list of the
// property's own fields, FROM the property table alone (any letter case, brackets, an alias), the
// WHERE phrase as terms, ORDER BY, and TOP where the new form keeps its meaning. Each special
// condition is recognised as a term in whatever blank spacing and letter case, and converted
// wherever it stands where its new form keeps its meaning there: the building age, the bus, walking
// and car times, the pictures and their publication, the old saved queries of map positions and
// price history. Every other field a search names, in every clause and at any depth, is judged by
// the rule by which the conversion writes its values (cFieldRule, from the table's one declaration in
// cTableRules; a saved query's column by the field behind it): carried as written where its values
// arrive unchanged, or where its tests, taken together, find the same rows among the old values as
// among the new ones, a row that a Null left Unknown following the value the rule writes. A search on
// another table keeps its table; its sub-queries on the property table read both new tables. A table
// or saved query that the old database lacks keeps the search, whatever the declaration says of it.
// Anything else raises error 5 with the reason, naming the field or table where one is the reason, and
// the search is kept as stored.
class cPropertySearchRewrite {
public:
    // Whether the old database that the search was stored for holds a table or saved query, by the
    // name the search gives it.
    using OldTables = std::function<bool(std::string_view name)>;

    static std::string Converted(const std::string& sql, const OldTables& held);
    // Error 5 naming the first field that the search reads, in any clause and at any depth, whose
    // values the conversion changes so that the search would find other rows, or the first table
    // it reads that the old database lacks.
    static void RequireFieldsCarried(const std::string& sql, const OldTables& held);

    // The steps, each on a WHERE phrase ("WHERE ..." or empty) and giving one back; `nested` for the
    // phrase of a sub-query, where no condition can be taken out. SavedQueries correlates its EXISTS
    // forms with `table`.
    static std::string BuildingAge(const std::string& phrase, bool nested = false);
    static std::string Pictures(const std::string& phrase, bool nested = false);
    static std::string Times(const std::string& phrase, bool nested = false);
    static std::string SavedQueries(const std::string& phrase, std::string_view table, bool nested = false);

private:
    // A search whose FROM is not the property table.
    static std::string OnAnotherTable(const cSQLReader& reader, const cSQLReader::Statement& s, const OldTables& held);
};
