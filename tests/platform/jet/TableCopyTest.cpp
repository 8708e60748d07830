#include <string>
#include <vector>

#include <filesystem>

#include "JetFixture.h"
#include "common/CrashedWriter.h"
#include "platform/jet/Database.h"
#include "platform/jet/Recordset.h"
#include "platform/jet/TableCopy.h"

namespace jettest {
namespace {

class TableCopyTest : public JetFixture {
protected:
    void SetUp() override {
        JetFixture::SetUp();
        target = ws.CreateDatabase(tmp / "target.mdb");
        for (jet::Database* d : {db.get(), target.get()}) {
            d->Execute("CREATE TABLE 物件 (ID LONG CONSTRAINT pk PRIMARY KEY, 名称 TEXT(10), 面積 DOUBLE)");
            d->Execute("CREATE TABLE 区分 (ID LONG)");
        }
        target->Execute("CREATE TABLE 物件2 (ID LONG, 名称 TEXT(10), 面積 LONG)");
        for (const char* row : {"(5, 'う', 1.5)", "(2, 'あ', NULL)", "(9, 'え', 3)", "(7, 'い', 2.25)"})
            db->Execute(std::string("INSERT INTO 物件 VALUES ") + row);
        db->Execute("INSERT INTO 区分 VALUES (9)");
    }

    bool possible(const std::string& query, jet::Database& to, const std::string& table = "物件") {
        return jet::TableCopy(*db, query, to, table, std::vector<jet::TableCopy::Column>(3)).Possible();
    }

    std::vector<vb::Variant> ids(jet::Database& d, const std::string& sql) {
        std::vector<vb::Variant> out;
        for (auto rs = d.OpenRecordset(sql); !rs->Eof(); rs->MoveNext()) out.push_back(rs->Fields("ID").Value());
        return out;
    }

    std::shared_ptr<jet::Database> target;
};

// A query that reads another table, a computed column or a column of another type goes row by
// row: the statement would read the target's table of that name, or store another value.
TEST_F(TableCopyTest, CopiesPlainReadsOfOneTableInTheirOrder) {
    const struct {
        const char* query;
        const char* table;
        bool possible;
    } cases[] = {
        {"SELECT * FROM 物件 ORDER BY ID DESC", "物件", true},  // in index order
        {"SELECT * FROM 物件 WHERE 面積 > 1 ORDER BY 名称", "物件", true},  // sorted after reading
        {"SELECT TOP 3 * FROM 物件 ORDER BY 面積", "物件", true},
        {"[物件]", "物件", true},
        {"SELECT * FROM 物件 WHERE ID IN (SELECT ID FROM 区分)", "物件", false},
        {"SELECT 物件.* FROM 物件 INNER JOIN 区分 ON 物件.ID = 区分.ID", "物件", false},
        {"SELECT ID, 名称 & 'x' AS 名称, 面積 FROM 物件", "物件", false},
        {"SELECT * FROM 物件 WHERE ID > ?", "物件", false},
        {"SELECT * FROM 物件", "物件2", false},
        {"SELECT * FROM 物件", "無い", false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.query);
        ASSERT_EQ(possible(c.query, *target, c.table), c.possible);
        if (!c.possible) continue;
        target->Execute("DELETE FROM 物件");
        std::vector<long> reported;
        jet::TableCopy copy(*db, c.query, *target, "物件", std::vector<jet::TableCopy::Column>(3));
        const jet::TableCopy::Result result = copy.Run([&](long n) { reported.push_back(n); });
        const std::vector<vb::Variant> expected = ids(*db, c.query);
        EXPECT_TRUE(result.complete);
        EXPECT_EQ(result.copied, static_cast<long>(expected.size()));
        EXPECT_EQ(reported.size(), expected.size());
        EXPECT_EQ(ids(*target, "SELECT ID, 名称 FROM 物件"), expected);  // in the order they went in
    }
}

TEST_F(TableCopyTest, TransactionsAndOneFileGoRowByRow) {
    EXPECT_FALSE(possible("物件", *db));
    ws.BeginTrans();
    EXPECT_FALSE(possible("物件", *target));
    ws.Rollback();
    EXPECT_TRUE(possible("物件", *target));
}

// A date whose stored text the engine would not write (a day its month lacks: read, it is a day of
// the next month) stops the copy before its row, so that the caller writes it row by row as the
// day it is read as; the rows before it keep their text.
TEST_F(TableCopyTest, StopsBeforeADateTheEngineWouldWriteOtherwise) {
    const std::vector<const char*> texts = {"'2004-02-29 23:59:59'", "NULL", "'2001-12-31 00:00:01'",
                                            "'2001-04-31 12:00:00'", "'2001-02-03 04:05:06'"};
    for (jet::Database* d : {db.get(), target.get()}) d->Execute("CREATE TABLE 記録 (ID LONG, 日時 DATETIME)");
    long id = 3;
    for (const char* text : texts) db->Execute("INSERT INTO 記録 VALUES (" + std::to_string(id += 4) + ", " + text + ")");
    jet::TableCopy copy(*db, "SELECT * FROM 記録 ORDER BY ID", *target, "記録", std::vector<jet::TableCopy::Column>(2));
    ASSERT_TRUE(copy.Possible());
    const jet::TableCopy::Result result = copy.Run([](long) {});
    EXPECT_FALSE(result.complete);
    EXPECT_EQ(result.copied, 3);
    target->Close();

    EXPECT_EQ(StoredTexts(tmp / "target.mdb", "SELECT 日時 FROM 記録 ORDER BY ID"),
              (std::vector<std::string>{"2004-02-29 23:59:59", "(Null)", "2001-12-31 00:00:01"}));
}

// The 29th of February of a century year is a day the month has only every 400 years: in the others
// the copy stops before it, as before any other day its month lacks.
TEST_F(TableCopyTest, CenturyYearsHaveTheTwentyNinthOfFebruaryOnlyEveryFourHundredYears) {
    const struct {
        const char* text;
        bool exists;
    } cases[] = {
        {"1900-02-29 00:00:00", false}, {"2100-02-29 23:59:59", false}, {"1800-02-29 12:00:00", false},
        {"2000-02-29 00:00:00", true},  {"2400-02-29 06:30:00", true},  {"1904-02-29 00:00:01", true},
        {"1900-02-28 23:59:59", true},  {"2100-03-01 00:00:00", true},
    };
    for (jet::Database* d : {db.get(), target.get()}) d->Execute("CREATE TABLE 記録 (ID LONG, 日時 DATETIME)");
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        for (jet::Database* d : {db.get(), target.get()}) d->Execute("DELETE FROM 記録");
        db->Execute("INSERT INTO 記録 VALUES (4, '2001-02-03 04:05:06')");
        db->Execute(std::string("INSERT INTO 記録 VALUES (11, '") + c.text + "')");
        db->Execute("INSERT INTO 記録 VALUES (12, NULL)");
        jet::TableCopy copy(*db, "SELECT * FROM 記録 ORDER BY ID", *target, "記録", std::vector<jet::TableCopy::Column>(2));
        ASSERT_TRUE(copy.Possible());
        const jet::TableCopy::Result result = copy.Run([](long) {});
        EXPECT_EQ(result.complete, c.exists);
        EXPECT_EQ(result.copied, c.exists ? 3 : 1);
        EXPECT_EQ(column("SELECT ID FROM 記録 ORDER BY ID").size(), 3u);  // the source is left as it was
    }
    target->Close();
    EXPECT_EQ(StoredTexts(tmp / "target.mdb", "SELECT 日時 FROM 記録 ORDER BY ID"),
              (std::vector<std::string>{"2001-02-03 04:05:06", "2100-03-01 00:00:00", "(Null)"}));
}

// A source read untouched from a private copy (a writer left its journal beside the file) is copied
// from that copy: the file itself, which only a writer could read, is left as it is.
TEST_F(TableCopyTest, ReadsTheFileTheSourceHasOpen) {
    db->Close();
    testutil::LeaveHotJournal(path);
    auto old = ws.OpenDatabaseUntouched(path, "", tmp / "work");
    jet::TableCopy copy(*old, "物件", *target, "物件", std::vector<jet::TableCopy::Column>(3));
    ASSERT_TRUE(copy.Possible());
    const jet::TableCopy::Result result = copy.Run([](long) {});
    EXPECT_TRUE(result.complete);
    EXPECT_EQ(ids(*target, "SELECT ID, 名称 FROM 物件"), ids(*old, "物件"));
    EXPECT_EQ(result.copied, 4);
    EXPECT_TRUE(std::filesystem::exists(path + "-journal"));
}

}  // namespace
}  // namespace jettest
