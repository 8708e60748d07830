#pragma once
#include <initializer_list>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "DataFiles.h"
#include "SqlScript.h"
#include "dbconvert/masters/CoreFixture.h"
#include "platform/jet/Constants.h"
#include "platform/jet/Recordset.h"

// The core fixture with tables in the layouts that installations have: version 6 in the old main
// database, version 7 in the new one.
class CustomerFixture : public CoreFixture {
protected:
    using Values = std::vector<std::pair<std::string, vb::Variant>>;

    // The table's layout under the name (its own name when empty).
    void OldTable(std::string_view table, std::string_view name = {}) {
        Create(*oldDb, {"schema/main_common.sql", "schema/stepmail.sql", "schema/v6/main.sql"}, table, name);
    }
    void NewTable(std::string_view table, std::string_view name = {}) {
        Create(*newDb, {"schema/main_common.sql", "schema/stepmail.sql", "schema/v7/main.sql"}, table, name);
    }
    // The same for the tables of the mail databases.
    void OldMailTable(std::string_view table, std::string_view name = {}) { Create(*oldMail, {"schema/mail_common.sql"}, table, name); }
    void NewMailTable(std::string_view table, std::string_view name = {}) {
        Create(*newMail, {"schema/mail_common.sql", "schema/v7/mail.sql"}, table, name);
    }
    // A row with the values bound as parameters; the other fields take their defaults.
    static void Insert(jet::Database& db, const std::string& table, const Values& values) {
        std::string fields, marks;
        std::vector<vb::Variant> parameters;
        for (const auto& [field, value] : values) {
            fields += (fields.empty() ? "[" : ", [") + field + "]";
            marks += marks.empty() ? "?" : ", ?";
            parameters.push_back(value);
        }
        db.Execute("INSERT INTO " + table + " (" + fields + ") VALUES (" + marks + ")", parameters, jet::dbFailOnError);
    }
    // The first field of the first row.
    static vb::Variant Value(jet::Database& db, const std::string& query) {
        auto rs = db.OpenRecordset(query);
        vb::Variant value = rs->Eof() ? vb::Variant() : rs->Fields(0).Value();
        rs->Close();
        return value;
    }
    // The counter value a new row of the table would get.
    static std::int32_t NextCounter(jet::Database& db, const std::string& table, const std::string& field) {
        auto rs = db.OpenRecordset("SELECT * FROM " + table);
        rs->AddNew();
        const std::int32_t next = rs->Fields(field).Value().toLong();
        rs->CancelUpdate();
        rs->Close();
        return next;
    }
    // The log lines from the first one that equals `from` on.
    std::vector<std::string> LogFrom(const std::string& from) const {
        const auto lines = LogLines();
        const auto at = std::find(lines.begin(), lines.end(), from);
        return {at, lines.end()};
    }

private:
    static void Create(jet::Database& db, std::initializer_list<const char*> files, std::string_view table,
                       std::string_view name) {
        for (const char* file : files)
            for (const std::string& sql : installgen::SqlScript(installgen::DataFiles::Text(file))
                                              .DefinitionOf(table, name.empty() ? table : name))
                db.Execute(sql);
    }
};
