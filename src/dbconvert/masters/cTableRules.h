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
    };
    static std::span<const Table> Tables();
    // The rules of an old table, a member of a numbered family (the base name followed by 1 to 3
    // digits) taking its base's, without regard to letter case; nullptr for a table that is not
    // written field by field.
    static const std::vector<cFieldRule>* Of(std::string_view table);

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
