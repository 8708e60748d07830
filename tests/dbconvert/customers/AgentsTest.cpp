#include <gtest/gtest.h>

#include "CustomerFixture.h"

namespace {

class Agents : public CustomerFixture {
protected:
    void SetUp() override {
        CustomerFixture::SetUp();
        OldTable("業者マスタ");
        NewTable("業者マスタ");
        Insert(*newDb, "業者マスタ", {{"業者No", 900}, {"業者名", "新システムの業者"}});
    }
};

TEST_F(Agents, EachFieldTakesItsConversionInNumberOrder) {
    const struct {
        int number;
        const char* field;
        vb::Variant old;
        const char* converted;
    } cases[] = {
        {10, "業者名", "丸山\r\n不動産", "丸山不動産"},
        {2, "業者名", vb::Null, ""},
        {7, "業者Email", " info@maruyama.example.jp\r\n", "info@maruyama.example.jp"},
        {5, "業者Tel", " 03-1111-2222\r\n", "03-1111-2222\r\n"},
        {8, "業者名フリガナ", " マルヤマ ", "マルヤマ"},
        {3, "備考", vb::Null, ""},
    };
    for (const auto& c : cases) Insert(*oldDb, "業者マスタ", {{"業者No", c.number}, {c.field, c.old}});

    ASSERT_TRUE(core.Do業者()) << Report();
    EXPECT_EQ(Rows(*newDb, "SELECT 業者No, 契約 FROM 業者マスタ"),
              (std::vector<std::string>{"2|", "3|", "5|", "7|", "8|", "10|"}));
    for (const auto& c : cases)
        EXPECT_EQ(Value(*newDb, "SELECT " + std::string(c.field) + " FROM 業者マスタ WHERE 業者No=" + std::to_string(c.number)),
                  vb::Variant(c.converted))
            << c.field;
    EXPECT_FALSE(Value(*newDb, "SELECT 契約 FROM 業者マスタ WHERE 業者No=2").IsNull());
    EXPECT_TRUE(Logged("【INFO】業者マスタ - count:6"));
    EXPECT_EQ(description.captions.back(), "[6 件中 6 件まで処理完了]");
    EXPECT_EQ(message.captions.front(), "コンバート中 → 業者データ");
}

TEST_F(Agents, OldTableWithoutAFieldOfTheMapFailsAndLeavesTheNewTableEmpty) {
    oldDb->Execute("ALTER TABLE 業者マスタ DROP COLUMN 自宅Fax");
    Insert(*oldDb, "業者マスタ", {{"業者No", 1}});
    EXPECT_FALSE(core.Do業者());
    EXPECT_TRUE(Rows(*newDb, "SELECT * FROM 業者マスタ").empty());
    EXPECT_TRUE(Logged("【WARN】[cB13DbConvertCore.Do業者]"));
}

}  // namespace
