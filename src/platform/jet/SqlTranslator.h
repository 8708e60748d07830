#pragma once
#include <string>
#include <string_view>
#include <vector>

#include "platform/jet/JetLexer.h"

namespace jet::detail {

// Translates Jet SQL into SQLite's dialect before SQLite sees it: "texts" and 'texts', [names],
// TRUE/FALSE as -1/0, #dates# as stored ISO-8601 text, & as ||, Mod,
// DISTINCTROW, TOP n, [SELECT ...]. AS x derived tables, a few functions (IIf, Nz, Len, Mid, Left,
// Right, UCase, LCase, InStr, Now, Date), UPDATE ... INNER JOIN ... SET ... and DELETE over joins.
// LIKE keeps its pattern: the connection's like() follows the engine's rules (JetLike).
// Data definition statements are not translated here (see JetDdl).
class SqlTranslator {
public:
    enum class Kind { Select, Insert, Update, Delete, Other };
    struct Result {
        std::string sql;
        Kind kind = Kind::Other;
        // INSERT, UPDATE, DELETE: the table written. SELECT: the only table of FROM (empty for
        // joins, derived tables and several tables).
        std::string table;
        std::string alias;             // SELECT: the alias of that table, if any
        bool simple = false;           // SELECT without GROUP BY, HAVING, DISTINCT or UNION
        // SELECT: where in sql each term of the outer ORDER BY that is a column number stands.
        std::vector<size_t> orderColumnNumbers;
        std::vector<std::string> insertColumns;  // INSERT: the column list, if given
    };
    // ignoreRowErrors: rows that break a constraint are passed over (INSERT/UPDATE OR IGNORE).
    static Result Translate(std::string_view jetSql, bool ignoreRowErrors = false);
    // The SQL of a translated SELECT with a column put in front of its select list; each column
    // number of its ORDER BY still names the column written (one further on).
    static std::string WithLeadingColumn(const Result& select, std::string_view column);
    // The SQLite text of a range of tokens (used by the DDL for views and by Translate).
    static std::string Emit(const std::vector<Token>& tokens, size_t begin, size_t end, std::string_view statement);
};

}  // namespace jet::detail
