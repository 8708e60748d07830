#pragma once
#include <gtest/gtest.h>
#include <sqlite3.h>

#include <memory>
#include <string>
#include <vector>

#include "common/TempFolder.h"
#include "platform/jet/DBEngine.h"
#include "platform/vb/ErrorOf.h"

namespace jettest {

// A fresh database in a temporary folder, opened in a workspace of its own.
class JetFixture : public ::testing::Test {
protected:
    void SetUp() override {
        path = tmp / "test.mdb";
        db = ws.CreateDatabase(path);
    }

    // Every value of one column, in row order.
    std::vector<vb::Variant> column(const std::string& sql, const std::string& field = {}) {
        std::vector<vb::Variant> out;
        auto rs = db->OpenRecordset(sql);
        while (!rs->Eof()) {
            out.push_back(field.empty() ? rs->Fields(0).Value() : rs->Fields(field).Value());
            rs->MoveNext();
        }
        return out;
    }

    // The first value of the first row.
    vb::Variant scalar(const std::string& sql) {
        auto rs = db->OpenRecordset(sql);
        return rs->Eof() ? vb::Variant() : rs->Fields(0).Value();
    }

    testutil::TempFolder tmp;
    std::string path;
    jet::Workspace ws;
    std::shared_ptr<jet::Database> db;
};

// The first column of each row as the file stores it, read by SQLite alone ("(Null)" for Null):
// what a later reader meets, whatever the engine would make of it.
inline std::vector<std::string> StoredTexts(const std::string& file, const char* sql) {
    std::vector<std::string> out;
    sqlite3* raw = nullptr;
    sqlite3_stmt* st = nullptr;
    if (sqlite3_open_v2(file.c_str(), &raw, SQLITE_OPEN_READONLY, nullptr) == SQLITE_OK &&
        sqlite3_prepare_v2(raw, sql, -1, &st, nullptr) == SQLITE_OK)
        while (sqlite3_step(st) == SQLITE_ROW) {
            const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(st, 0));
            out.emplace_back(text ? text : "(Null)");
        }
    else
        ADD_FAILURE() << file << ": " << sqlite3_errmsg(raw);
    sqlite3_finalize(st);
    sqlite3_close(raw);
    return out;
}

using vb::ErrorOf;

}  // namespace jettest
