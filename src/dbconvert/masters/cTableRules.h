#pragma once
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "dbconvert/masters/cFieldRule.h"

// The table of tables: every old table of the main and mail databases that the conversion writes
// field by field, with the one declaration of its rules. The table's converter copies by that
// declaration and the judge of stored searches reads it, so the two cannot drift apart.
class cTableRules {
public:
    struct Table {
        std::string_view name;  // the old table; of a numbered family, the base name
        const std::vector<cFieldRule>& (*rules)();
        bool mail = false;  // a table of the mail database
        // A family of per-user tables: the run makes each member the old database holds and the new
        // one lacks from the new base table, when it converts the family.
        bool family = false;
        // The new table keeps rows of its own, beside the copied ones or, where the run does not
        // convert the table, in their place: it does not hold the old rows one for one (rows the
        // copy leaves out because they hold nothing aside), and no stored search that reads it is
        // carried.
        bool keepsItsOwnRows = false;
        // The old fields that the table declares NOT NULL, comma-separated: they hold no Null.
        std::string_view notNull = {};
    };
    static std::span<const Table> Tables();
    // The declaration of an old table, a member of a numbered family (the base name followed by 1 to
    // 3 digits) taking its base's, without regard to letter case; nullptr for a table that is not
    // written field by field.
    static const Table* TableOf(std::string_view table);
    // Its rules; nullptr as above.
    static const std::vector<cFieldRule>* Of(std::string_view table);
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
