#include "JetFixture.h"

namespace jettest {
namespace {

using vb::Variant;

class CounterTest : public JetFixture {
protected:
    void SetUp() override {
        JetFixture::SetUp();
        // The counter is not the primary key here.
        db->Execute("CREATE TABLE t (code LONG CONSTRAINT pk PRIMARY KEY, seq COUNTER, name TEXT(10))");
    }

    // Adds a row (with an explicit counter value unless Null) and answers its counter.
    std::int32_t add(std::int32_t code, const Variant& seq = vb::Null) {
        auto rs = db->OpenRecordset("SELECT * FROM t");
        rs->AddNew();
        rs->Fields("code").SetValue(code);
        if (!seq.IsNull()) rs->Fields("seq").SetValue(seq);
        const std::int32_t assigned = rs->Fields("seq").Value().toLong();
        rs->Update();
        return assigned;
    }
};

TEST_F(CounterTest, NumbersRowsAndMovesPastExplicitValues) {
    EXPECT_EQ(add(1), 1);
    EXPECT_EQ(add(2), 2);
    EXPECT_EQ(add(3, 10), 10);
    EXPECT_EQ(add(4), 11);
    EXPECT_EQ(add(5, 5), 5);  // a lower value does not move the counter back ...
    EXPECT_EQ(add(6), 13);    // ... and the 12 its AddNew took is not given again
    db->Execute("INSERT INTO t (code, seq) VALUES (7, 20)");
    db->Execute("INSERT INTO t (code) VALUES (8)");
    EXPECT_EQ(scalar("SELECT seq FROM t WHERE code = 8"), Variant(std::int32_t{21}));
    // An explicit value equal to the number the counter would give next moves it on as well.
    EXPECT_EQ(add(11, 23), 23);  // the AddNew took 22
    EXPECT_EQ(add(12), 24);
    db->Execute("INSERT INTO t (code, seq) VALUES (19, 25)");
    db->Execute("INSERT INTO t (code) VALUES (14)");
    EXPECT_EQ(scalar("SELECT seq FROM t WHERE code = 14"), Variant(std::int32_t{26}));
}

TEST_F(CounterTest, ANumberTakenByACancelledRowIsNotGivenAgain) {
    auto rs = db->OpenRecordset("t");
    rs->AddNew();
    rs->CancelUpdate();
    EXPECT_EQ(add(1), 2);
}

TEST_F(CounterTest, ResetAfterEmptyingAndSeedAfterACopy) {
    add(1);
    add(2);
    db->Execute("DELETE FROM t");
    db->Execute("ALTER TABLE t ALTER COLUMN seq COUNTER(1, 1)");
    EXPECT_EQ(add(1), 1);
    // A copy keeps the source's numbers; the seed then goes one above the highest of them.
    add(2, 7);
    add(3, 3);
    const auto highest = scalar("SELECT MAX(seq) AS maxId FROM t").toLong();
    db->Execute("ALTER TABLE t ALTER COLUMN seq COUNTER(" + std::to_string(highest + 1) + ", 1)");
    EXPECT_EQ(add(4), 8);
}

TEST_F(CounterTest, TheCounterOutlivesTheConnection) {
    add(1);
    add(2, 41);
    db->Close();
    db = ws.OpenDatabase(path);
    EXPECT_EQ(add(3), 42);
    db->Close();
    jet::Workspace other;
    db = other.OpenDatabase(path);
    db->Execute("ALTER TABLE t ALTER COLUMN seq COUNTER(100, 10)");
    db->Close();
    db = ws.OpenDatabase(path);
    EXPECT_EQ(add(4), 100);
    EXPECT_EQ(add(5), 110);
}

TEST_F(CounterTest, CounterCommandTurnsAColumnIntoACounter) {
    db->Execute("CREATE TABLE u (n LONG, x TEXT(5))");
    db->Execute("ALTER TABLE u ALTER COLUMN n COUNTER(5, 1)");
    EXPECT_EQ(db->TableDefs()("u").Fields()("n").Attributes() & jet::dbAutoIncrField, jet::dbAutoIncrField);
    db->Execute("INSERT INTO u (x) VALUES ('a')");
    EXPECT_EQ(scalar("SELECT n FROM u"), Variant(std::int32_t{5}));
}

}  // namespace
}  // namespace jettest
