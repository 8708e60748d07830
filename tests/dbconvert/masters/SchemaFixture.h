#pragma once
#include <filesystem>
#include <map>

#include "CoreFixture.h"
#include "DatabaseBuilder.h"
#include "platform/jet/Recordset.h"

// The core wired to an old and a new main database with the installations' own table layouts
// and no rows, built once per test program and copied for each test.
class SchemaFixture : public CoreFixture {
protected:
    void SetUp() override {
        CoreFixture::SetUp();
        const testutil::TempFolder& built = Built();
        std::filesystem::copy_file(built / "old.mdb", folder / "old6.mdb");
        std::filesystem::copy_file(built / "new.mdb", folder / "new7.mdb");
        old6 = jet::DBEngine::Instance().OpenDatabase(folder / "old6.mdb");
        new7 = jet::DBEngine::Instance().OpenDatabase(folder / "new7.mdb");
        core.OldDatabase(old6.get());
        core.NewDatabase(new7.get());
    }
    void TearDown() override {
        old6->Close();
        new7->Close();
        CoreFixture::TearDown();
    }

    // INSERT of one row from field names and SQL literals.
    static void Insert(jet::Database& db, const std::string& table, const std::map<std::string, std::string>& values) {
        std::string fields, literals;
        for (const auto& [field, literal] : values) {
            fields += (fields.empty() ? "[" : ", [") + field + "]";
            literals += (literals.empty() ? "" : ", ") + literal;
        }
        db.Execute("INSERT INTO " + table + " (" + fields + ") VALUES (" + literals + ")");
    }
    // The counter value the next row of the table would get.
    static std::int32_t NextId(jet::Database& db, const std::string& table) {
        auto rs = db.OpenRecordset("SELECT * FROM " + table);
        rs->AddNew();
        const std::int32_t next = rs->Fields("ID").Value().toLong();
        rs->CancelUpdate();
        rs->Close();
        return next;
    }

    std::shared_ptr<jet::Database> old6, new7;

private:
    static const testutil::TempFolder& Built() {
        static const testutil::TempFolder built;
        static const bool ready = [] {
            for (const auto& [file, version] : {std::pair{"old.mdb", "v6"}, std::pair{"new.mdb", "v7"}}) {
                installgen::DatabaseBuilder db(built / file, "");
                for (const char* script : {"schema/main_common.sql", "schema/stepmail.sql"}) db.Run(script);
                db.Run(std::string("schema/") + version + "/main.sql");
                db.Close();
            }
            return true;
        }();
        (void)ready;
        return built;
    }
};
