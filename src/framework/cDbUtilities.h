#pragma once
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "platform/vb/Variant.h"

namespace jet {
class Database;
class Recordset;
}  // namespace jet
class cProcessProgress;

// Table helpers on open databases, used by every table converter: copy the rows of a query into a
// table, clear a table, count rows, look up tables, fields and numbered per-user table families,
// set an autonumber seed after a copy, and clone or create tables.
//
// A table text is a table name, optionally followed by a blank and a WHERE clause; it is placed
// unchanged after "FROM ". The autonumber argument is a field name, "" (clearing keeps the seed,
// the adjustment after a copy finds the table's counter itself) or NoResetAutoNumber (the seed is
// never touched). The helpers never open or close a database and write no error block: errors
// reach the caller with their number and description.
class cDbUtilities {
public:
    static constexpr std::string_view NoResetAutoNumber = "NO RESET AUTONUMBER SEEKCOUNTER";
    // Raised by CopyTable when source and target do not have the same fields.
    static constexpr long FieldMismatchError = -2147220991;

    void ProcessProgress(cProcessProgress* progress) { progress_ = progress; }

    // Empties the target table text and copies every row of the source query into the target
    // query, reporting per-row progress. Text and Memo values are trimmed (Null gives ""), dates
    // are copied as they are, other Nulls take the source column's default. A field named as
    // stored (a password) is copied as it is, blanks and Null included. True, or raises.
    // Where it can, the copy is one statement (jet::TableCopy); rows it leaves, from one that
    // raises an error say, are copied row by row, so either way ends the same.
    bool CopyTable(jet::Database& sourceDb, std::string_view sourceQuery, jet::Database& targetDb,
                   std::string_view targetQuery, std::string_view tableText, std::string_view autoNumberField,
                   bool keepAutoNumber, std::string_view storedField = {});
    // DELETE FROM the table text; resets a named counter to 1 unless the text has a WHERE clause.
    bool ClearTable(jet::Database& db, std::string_view tableText, std::string_view autoNumberField);
    std::int32_t GetRecordCount(jet::Database& db, std::string_view tableText);
    static vb::Variant NzDefault(const vb::Variant& value, const vb::Variant& defaultValue);
    // A user table (not a system object) of that name, without regard to case.
    static bool TableExists(jet::Database& db, std::string_view name);
    static bool FieldExists(jet::Recordset& rs, std::string_view name);
    // Sets the counter of the table to MAX + 1 (1 for an empty table).
    void AdjustAutoNumberSeekCounter(jet::Database& db, std::string_view tableText, std::string_view autoNumberField);

    // The members of a numbered family: the base table and the base name followed by one to
    // three digits, whole names only, without regard to case, in the database's table order.
    std::int16_t CountNumberedTables(jet::Database& db, std::string_view baseName);
    std::vector<std::string> GetNumberedTables(jet::Database& db, std::string_view baseName);
    // The one to three digits that follow the base name in text ("" for the base itself or no match).
    static std::string GetTableNumber(std::string_view baseName, std::string_view text);

    // Structure helpers; none traps errors.
    void CloneTable(jet::Database& db, std::string_view sourceName, std::string_view newName, bool copyRows);
    void CloneNumberedTable(jet::Database& db, std::string_view sourceName, std::int16_t number, bool copyRows);
    void CopyTableData(jet::Database& db, std::string_view sourceName, std::string_view targetName);
    // The in-system user table 管理者マスタ, without rows; its user-name field carries the
    // UnicodeCompression property unless unicodeCompression is false.
    void CreateAdminTable(jet::Database& db, bool unicodeCompression = true);
    void CreateStepAuthTable(jet::Database& db);

private:
    static std::string GetQueryFromTableName(std::string_view tableText);
    static std::string GetAutoNumberField(jet::Database& db, std::string_view tableName);
    std::int32_t GetSeekMaxValue(jet::Database& db, std::string_view table, std::string_view field);
    static void ResetSeekCounter(jet::Database& db, std::string_view table, std::string_view field, std::int32_t seed);
    static void CheckSameFields(jet::Recordset& source, jet::Recordset& target);
    void cloneStructure(jet::Database& db, std::string_view sourceName, const std::string& newName, bool copyRows);

    cProcessProgress* progress_ = nullptr;
};
