#pragma once
#include <memory>
#include <string>
#include <string_view>

#include "framework/ISeriesChecker.h"

namespace jet {
class Database;
class Recordset;
}  // namespace jet

// Answers whether a database belongs to the newer product's series. The answers are fixed: every
// database of this build's series is accepted, and the path and password are not kept.
class cSeriesChecker : public ISeriesChecker {
public:
    void DatabasePath(const std::string&) override {}
    void DatabasePassword(const std::string&) override {}
    bool IsSeries() const override { return true; }
    std::string SeriesVersion() const override { return "7.0"; }
    std::int32_t SeriesNumber() const { return 2; }
    std::string SeriesName() const { return "＠tavik-vornel"; }

    // Raises error 17: the checker keeps no path to open.
    std::shared_ptr<jet::Database> OpenSeriesDatabase() const;
    static void CloseDatabase(const std::shared_ptr<jet::Database>& db);
    // SELECT * of the table, or nullptr when the database has no such user table.
    static std::shared_ptr<jet::Recordset> OpenTable(jet::Database& db, std::string_view table);
    static bool TableExists(jet::Database& db, std::string_view name);
};
