#pragma once
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "dbconvert/masters/cFieldRule.h"

// The table of tables: every table of the old main and mail databases, each declared once with how
// the run writes its new table. A table written field by field names its rules; one copied whole by
// the table utilities states what the copy writes of each old field (a text trimmed and a Null one
// as "", a Yes/No field's Null as False (0), as the engine reads it whatever the field's default,
// another Null as the field's default, the rest as stored); one the run does not convert, or
// whose new table keeps rows of its own, says so. A fix that changes fields after the copy names
// them. The copies read this declaration and the judge of stored searches reads the same, so the two
// cannot drift apart; a table or field it does not declare is one whose values the judge does not
// know.
class cTableRules {
public:
    struct Table {
        std::string_view name;  // the old table; of a numbered family, the base name
        // Field by field: the rules the converter writes the new table by.
        const std::vector<cFieldRule>& (*rules)() = nullptr;
        // Copied whole: every old field, comma-separated, each as the copy writes it: "名前" as stored,
        // "名前=''" a text trimmed at both ends with a Null as "", "名前=n" a Null as the number n.
        std::string_view layout = {};
        // Copied whole: the text the copy writes as stored, blanks and Null included (a password).
        std::string_view stored = {};
        bool mail = false;  // a table of the mail database
        // A family of per-user tables: the run makes each member the old database holds and the new
        // one lacks from the new base table, when it converts the family.
        bool family = false;
        // The new table keeps rows of its own, beside the copied ones or, where the run does not
        // convert the table, in their place: it does not hold the old rows one for one (rows the
        // copy leaves out because they hold nothing aside), and no stored search that reads it is
        // carried. A table with neither rules nor a layout is not converted and is always so.
        bool keepsItsOwnRows = false;
        // The old fields that the table declares NOT NULL, comma-separated: they hold no Null.
        std::string_view notNull = {};
        // The fields a fix changes after the copy, by the values of other rows or tables,
        // comma-separated: the new values are not the old ones by any rule of the field.
        std::string_view changedAfter = {};

        bool Whole() const { return !layout.empty(); }
        bool Converted() const { return rules || Whole(); }
    };
    static std::span<const Table> Tables();
    // The declaration of an old table, a member of a numbered family (the base name followed by 1 to
    // 3 digits) taking its base's, without regard to letter case; nullptr for any other name.
    static const Table* TableOf(std::string_view table);
    // The rules by which the values of an old table's fields arrive in its new table: those it is
    // written by, field by field or whole, each field a fix changes after the copy written by the
    // run's own rule (WrittenByTheRun); nullptr for a table that is not converted or not declared.
    static const std::vector<cFieldRule>* Of(std::string_view table);
    // The old tables behind the columns of a saved query of the old main database; none for any
    // other name.
    static std::vector<std::string> TablesOfQuery(std::string_view query);
    // The base of a member of a family of per-user tables, in the letter case declared; "" for any
    // other name, a base included.
    static std::string_view FamilyOf(std::string_view member);
    // Whether the old table declares the field NOT NULL.
    static bool HoldsNoNull(std::string_view table, std::string_view field);

    // A field whose value only a run can make, such as a stored search rewritten and tried on the
    // new database: no search can be judged by it, and a copy runs with its own rule in its place.
    // Left in place, it raises error 5 at the first row.
    static cFieldRule WrittenByTheRun(std::string target);
    // The rules with the one of the rule's target replaced by the rule; error 5 where none has it.
    static std::vector<cFieldRule> WithRule(std::vector<cFieldRule> rules, cFieldRule rule);

    // A column of a saved query of the old main database and the old table's field it shows.
    struct Origin {
        std::string table;
        std::string field;
    };
    // The old table and field behind a saved query's column, both named without regard to letter
    // case; none for a column that is no saved query's.
    static std::optional<Origin> OriginOf(std::string_view query, std::string_view column);
};
