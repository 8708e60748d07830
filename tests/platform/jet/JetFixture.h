#pragma once
#include <gtest/gtest.h>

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

using vb::ErrorOf;

}  // namespace jettest
