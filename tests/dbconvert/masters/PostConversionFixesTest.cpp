#include <gtest/gtest.h>

#include "CoreFixture.h"

namespace {

// Both property tables with their publication option, the map positions and the pictures.
class Fixes : public CoreFixture {
protected:
    void SetUp() override {
        CoreFixture::SetUp();
        Run(*newDb, {"CREATE TABLE B_取扱物件 (物件番号 LONG NOT NULL, 公開オプション SHORT DEFAULT 0)",
                     "CREATE TABLE B_不要物件 (物件番号 LONG NOT NULL, 公開オプション SHORT DEFAULT 0)",
                     "CREATE TABLE 緯度経度マスタ (ID COUNTER, 物件ID LONG DEFAULT 0, 会員公開 YESNO DEFAULT FALSE)",
                     "CREATE TABLE 画像マスタ (ID COUNTER, 物件番号 LONG DEFAULT 0, 種類 SHORT DEFAULT 0, "
                     "公開 SHORT DEFAULT 0, 画像公開 SHORT DEFAULT 0)"});
    }
    void Property(const char* table, int number, int option) {
        newDb->Execute("INSERT INTO " + std::string(table) + " VALUES (" + std::to_string(number) + ", " +
                       std::to_string(option) + ")");
    }
    std::string Member(int property) {
        return Rows(*newDb, "SELECT 会員公開 FROM 緯度経度マスタ WHERE 物件ID=" + std::to_string(property)).at(0);
    }
};

const char* const Current = "B_取扱物件";
const char* const Closed = "B_不要物件";

TEST_F(Fixes, MapPositionsFollowThePublicationOption) {
    const struct {
        const char* table;  // nullptr: no property of that number
        int property, option;
        bool before, after;
    } cases[] = {
        {Current, 101, 2, false, true}, {Current, 102, 3, true, false}, {Current, 103, 1, true, true},
        {Current, 104, 1, false, false}, {Closed, 201, 2, false, true}, {Closed, 202, 3, true, false},
        {Current, 0, 2, false, false},  {Current, -5, 3, true, true},  {nullptr, 301, 2, false, false},
    };
    for (const auto& c : cases) {
        if (c.table) Property(c.table, c.property, c.option);
        newDb->Execute("INSERT INTO 緯度経度マスタ (物件ID, 会員公開) VALUES (" + std::to_string(c.property) + ", " +
                       (c.before ? "TRUE" : "FALSE") + ")");
    }
    core.Change_緯度経度();
    EXPECT_EQ(Report(), "");
    for (const auto& c : cases) {
        SCOPED_TRACE(c.property);
        const std::string expected = vb::Variant(c.after).text();
        EXPECT_EQ(Member(c.property), expected);
    }
}

TEST_F(Fixes, PicturesOfKindsOneTwoAndFiveFollowThePublicationOption) {
    const struct {
        const char* table;
        int property, option, kind, published, member;
        const char* after;  // 公開|画像公開
    } cases[] = {
        {Current, 111, 2, 1, 0, 0, "0|1"}, {Current, 112, 2, 2, 1, 0, "1|1"}, {Current, 113, 2, 3, 0, 0, "0|0"},
        {Closed, 211, 2, 5, 0, 0, "0|1"},  {Current, 114, 3, 1, 1, 1, "0|0"}, {Closed, 212, 3, 2, 1, 0, "0|0"},
        {Closed, 213, 3, 4, 1, 1, "1|1"},  {Current, 0, 3, 1, 1, 1, "1|1"},   {Current, 115, 0, 1, 1, 0, "1|0"},
    };
    for (const auto& c : cases) {
        Property(c.table, c.property, c.option);
        newDb->Execute("INSERT INTO 画像マスタ (物件番号, 種類, 公開, 画像公開) VALUES (" + std::to_string(c.property) + ", " +
                       std::to_string(c.kind) + ", " + std::to_string(c.published) + ", " + std::to_string(c.member) + ")");
    }
    core.Change_画像マスタ();
    EXPECT_EQ(Report(), "");
    for (const auto& c : cases) {
        SCOPED_TRACE(c.property);
        EXPECT_EQ(Rows(*newDb, "SELECT 公開, 画像公開 FROM 画像マスタ WHERE 物件番号=" + std::to_string(c.property)).at(0), c.after);
    }
}

TEST_F(Fixes, EachFixShowsFourStepsAndCountsThemWhateverTheEdition) {
    core.ConvertEdition(0);
    core.Change_緯度経度();
    EXPECT_EQ(message.captions.front(), "コンバート中 → 緯度経度マスタデータチェック");
    EXPECT_EQ(description.captions,
              (std::vector<std::string>{"[4 件中 1 件まで処理完了]", "[4 件中 2 件まで処理完了]", "[4 件中 3 件まで処理完了]",
                                        "[4 件中 4 件まで処理完了]"}));
    EXPECT_EQ(bar.levels, (std::vector<double>{0, 25, 50, 75, 100, 100}));
    EXPECT_TRUE(Logged("【INFO】[cB13DbConvertCore.Change_緯度経度]"));
    EXPECT_TRUE(Logged("【INFO】緯度経度マスタデータチェック - count:4"));
    core.Change_画像マスタ();
    EXPECT_TRUE(Logged("【INFO】画像マスタデータチェック - count:4"));
    EXPECT_EQ(message.captions.back(), "コンバート中 → 画像マスタデータチェック");
}

TEST_F(Fixes, FailureOfOneFixIsReportedAndTheOtherStillRuns) {
    Run(*newDb, {"DROP TABLE 緯度経度マスタ"});
    Property(Current, 111, 2);
    newDb->Execute("INSERT INTO 画像マスタ (物件番号, 種類) VALUES (111, 1)");
    core.Change_緯度経度();
    core.Change_画像マスタ();
    EXPECT_EQ(Report().rfind("【Err.Number】", 0), 0u) << Report();
    EXPECT_TRUE(Logged("【WARN】[cB13DbConvertCore.Change_緯度経度]"));
    EXPECT_FALSE(Logged("【INFO】緯度経度マスタデータチェック - count:4"));
    EXPECT_TRUE(Logged("【INFO】画像マスタデータチェック - count:4"));
    EXPECT_EQ(Rows(*newDb, "SELECT 画像公開 FROM 画像マスタ").at(0), "1");
}

}  // namespace
