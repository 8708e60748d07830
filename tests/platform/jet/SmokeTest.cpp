#include "JetFixture.h"

namespace jettest {
namespace {

class Smoke : public JetFixture {};

TEST_F(Smoke, CreateInsertRead) {
    db->Execute("CREATE TABLE t (id COUNTER CONSTRAINT pk PRIMARY KEY, name TEXT(10) NOT NULL, flag YESNO DEFAULT False, d DATETIME, n LONG DEFAULT -1)");
    auto rs = db->OpenRecordset("t");
    rs->AddNew();
    EXPECT_EQ(rs->Fields("id").Value(), vb::Variant(std::int32_t{1}));
    EXPECT_EQ(rs->Fields("n").Value(), vb::Variant(std::int32_t{-1}));
    rs->Fields("name").SetValue("abc");
    rs->Fields("d").SetValue("2015/03/05 09:07:03");
    rs->Update();
    db->Execute("INSERT INTO t (name, flag) VALUES ('X', TRUE)");
    auto all = db->OpenRecordset("SELECT * FROM t ORDER BY id");
    ASSERT_FALSE(all->Eof());
    EXPECT_EQ(all->Fields("name").Value(), vb::Variant("abc"));
    EXPECT_EQ(all->Fields("d").Value().toString(), "2015/03/05 9:07:03");
    all->MoveNext();
    EXPECT_EQ(all->Fields("id").Value(), vb::Variant(std::int32_t{2}));
    EXPECT_EQ(all->Fields("flag").Value(), vb::Variant(true));
    all->MoveNext();
    EXPECT_TRUE(all->Eof());
    EXPECT_EQ(scalar("SELECT COUNT(*) AS c FROM t WHERE name = 'ABC'"), vb::Variant(std::int32_t{1}));
}

}  // namespace
}  // namespace jettest
