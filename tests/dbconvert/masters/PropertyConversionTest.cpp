#include <gtest/gtest.h>

#include <array>

#include "SchemaFixture.h"
#include "platform/vb/ManualClock.h"

namespace {

class Properties : public SchemaFixture {
protected:
    void Property(int number, const std::string& classification, std::map<std::string, std::string> more = {}) {
        more["物件番号"] = std::to_string(number);
        more["物件分類"] = classification;
        Insert(*old6, "B_物件", more);
    }
    void Picture(int number, const std::string& kind, const std::string& order, const std::string& member) {
        Insert(*old6, "画像マスタ",
               {{"物件番号", std::to_string(number)}, {"種類", kind}, {"表示順", order}, {"画像公開", member}});
    }
    std::string Field(const char* table, int number, const std::string& field) {
        return Rows(*new7, "SELECT [" + field + "] FROM " + table + " WHERE 物件番号=" + std::to_string(number)).at(0);
    }
    static std::string Code(std::initializer_list<int> positions) {
        std::string code(29, '0');
        for (int p : positions) code[static_cast<std::size_t>(p - 1)] = '1';
        return code;
    }
};

TEST_F(Properties, SplitsByClassificationAndReportsPropertiesWithoutOne) {
    Property(40, "3");
    Property(7, "0");
    Property(12, "2");
    Property(3, "1");
    Property(41, "NULL");
    Property(9, "NULL");
    Insert(*new7, "B_不要物件", {{"物件番号", "500"}, {"物件分類", "1"}});

    ASSERT_TRUE(core.Do物件()) << Report();
    EXPECT_EQ(Rows(*new7, "SELECT 物件番号, 物件分類 FROM B_取扱物件"), std::vector<std::string>{"7|0"});
    EXPECT_EQ(Rows(*new7, "SELECT 物件番号, 物件分類 FROM B_不要物件 ORDER BY 物件番号"),
              (std::vector<std::string>{"3|1", "12|2", "40|3"}));
    EXPECT_TRUE(Logged("【INFO】B_物件 - count:1"));
    EXPECT_TRUE(Logged("【INFO】B_物件 - count:4"));
    EXPECT_EQ(description.Caption(), "[6 件中 4 件まで処理完了]");
    EXPECT_EQ(message.captions.front(), "コンバート中 → 物件データ");
    EXPECT_TRUE(Logged("【WARN】[cB13DbConvertCore.Do物件] 物件分類が未設定の物件 2 件はコンバートしていません。物件番号: 9, 41"));
    EXPECT_EQ(Report(), "物件分類が未設定の物件 2 件はコンバートしていません。（物件番号 9, 41）\r\n");
}

TEST_F(Properties, EmptyOldTableEmptiesBothTargets) {
    Insert(*new7, "B_取扱物件", {{"物件番号", "1"}});
    Insert(*new7, "B_不要物件", {{"物件番号", "2"}});
    ASSERT_TRUE(core.Do物件());
    EXPECT_TRUE(Rows(*new7, "SELECT * FROM B_取扱物件").empty());
    EXPECT_TRUE(Rows(*new7, "SELECT * FROM B_不要物件").empty());
    EXPECT_EQ(Report(), "");
}

struct FieldCase {
    std::string field;    // old field set on the property ("" sets none)
    std::string literal;  // its SQL literal
    std::string target;   // the new field looked at
    std::string expected;
};

TEST_F(Properties, EachFieldIsWrittenByItsRule) {
    const std::string padded4 = "1010" + std::string(196, '0');
    const std::string long250 = std::string(120, '1') + std::string(130, '0');
    const FieldCase cases[] = {
        {"沿線番号", "-5", "沿線番号", "-1"},       {"沿線番号", "NULL", "沿線番号", "0"},
        {"駅番号2", "-2", "駅番号2", "-1"},        {"駅番号3", "8", "駅番号3", "8"},
        {"元付業者No", "-3", "元付業者No", "0"},   {"元付業者No", "NULL", "元付業者No", "0"},
        {"客付業者No", "7", "客付業者No", "7"},    {"バス", "-1", "バス", ""},
        {"バス", "NULL", "バス", "0"},             {"徒歩3", "-1", "徒歩3", ""},
        {"バス停時間", "-1", "バス停時間", ""},    {"車2", "12", "車2", "12"},
        {"住所1", "' 港区南青山 '", "住所1", "港区南青山"}, {"地勢", "' 平坦 '", "地勢", " 平坦 "},
        {"地番", "' 12-3 '", "地番", " 12-3 "},    {"坪単価", "12.5", "坪単価", "12.5"},
        {"特色コード", "'1010'", "特色コード", padded4}, {"特選コード", "NULL", "特選コード", std::string(200, '0')},
        {"特色コード", "'" + long250 + "'", "特色コード", long250.substr(0, 200)},
        {"編集日", "#2013/05/06 07:08:09#", "編集日", "2013/05/06 7:08:09"},
        {"編集日", "NULL", "編集日", "2024/04/01 9:05:07"},
        {"HP公開", "-1", "ポータル公開", "1"},      {"HP公開", "-1", "HP公開", "-1"},
        {"HP公開", "0", "ポータル公開", "0"},       {"HP公開", "NULL", "ポータル公開", "0"},
        {"間取予備", "' S付 '", "間取予備", " S付 "}, {"間取予備", "NULL", "間取予備", ""},
        {"", "", "フリーテキスト", ""},           {"", "", "物件情報更新", "1"},
        {"", "", "YouTubeID", ""},                 {"", "", "セットバック面積", "0"},
        {"公開オプション", "2", "公開オプション", "2"},
    };
    vb::ManualClock clock;
    int number = 1000;
    for (const FieldCase& c : cases) {
        std::map<std::string, std::string> values;
        if (!c.field.empty()) values[c.field] = c.literal;
        ++number;
        Property(number, number % 2 ? "0" : "2", values);
    }
    ASSERT_TRUE(core.Do物件()) << Report();
    number = 1000;
    for (const FieldCase& c : cases) {
        ++number;
        EXPECT_EQ(Field(number % 2 ? "B_取扱物件" : "B_不要物件", number, c.target), c.expected)
            << c.field << "=" << c.literal << " -> " << c.target;
    }
}

TEST_F(Properties, OldTableWithoutSpareLayoutFieldWritesEmptyText) {
    old6->Execute("ALTER TABLE B_物件 DROP COLUMN 間取予備");
    Property(5, "0");
    ASSERT_TRUE(core.Do物件()) << Report();
    EXPECT_EQ(Field("B_取扱物件", 5, "間取予備"), "");
}

struct ImageCase {
    std::vector<std::array<const char*, 3>> pictures;  // kind, order, 画像公開
    std::string code;
    std::string mode;
};

TEST_F(Properties, ImageCodeAndPublicationModeComeFromThePictures) {
    const ImageCase cases[] = {
        {{}, Code({}), "0"},
        {{{"2", "1", "1"}, {"2", "6", "0"}}, Code({5, 14}), "3"},
        {{{"0", "1", "1"}, {"4", "1", "1"}}, Code({1, 10}), "0"},
        {{{"1", "1", "1"}, {"1", "3", "1"}}, Code({2, 12}), "2"},
        {{{"2", "25", "0"}, {"2", "21", "0"}}, Code({29}), "1"},
        {{{"2", "0", "1"}, {"2", "4", "1"}}, Code({8}), "2"},
        {{{"1", "20", "1"}, {"3", "2", "0"}, {"5", "1", "NULL"}}, Code({4, 11, 29}), "3"},
        {{{"5", "1", "2"}, {"2", "2", "-1"}, {"1", "0", "0"}}, Code({6, 9, 11}), "1"},
        // Null kind and order count as 0; texts and fractions by their leading number, halves to even.
        {{{"NULL", "3", "1"}, {"2", "NULL", "1"}}, Code({1, 8}), "2"},
        {{{"'2x'", "'3号'", "'1 件'"}}, Code({7}), "2"},
        {{{"2", "2.5", "0.5"}, {"1", "1.5", "1"}}, Code({3, 6}), "3"},
        // A picture past the code's last slot marks the last position, alone as with others.
        {{{"2", "25", "1"}}, Code({29}), "2"},
        {{{"1", "40", "0"}, {"2", "3", "1"}}, Code({7, 29}), "3"},
        {{{"2", "9999", "NULL"}}, Code({29}), "1"},
        {{{"2", "22", "1"}, {"2", "'0'", "1"}}, Code({8, 29}), "2"},
    };
    int number = 200;
    for (const ImageCase& c : cases) {
        number += 7;
        Property(number, number % 3 ? "0" : "1");
        for (const auto& p : c.pictures) Picture(number, p[0], p[1], p[2]);
    }
    Picture(999, "2", "1", "1");  // a picture of no property
    // Pictures whose property number is no property's: Null, and a property's number with a suffix.
    Insert(*old6, "画像マスタ", {{"物件番号", "NULL"}, {"種類", "2"}, {"表示順", "3"}, {"画像公開", "1"}});
    Insert(*old6, "画像マスタ", {{"物件番号", "'207号'"}, {"種類", "2"}, {"表示順", "3"}, {"画像公開", "0"}});
    ASSERT_TRUE(core.Do物件()) << Report();
    number = 200;
    for (const ImageCase& c : cases) {
        number += 7;
        const char* table = number % 3 ? "B_取扱物件" : "B_不要物件";
        EXPECT_EQ(Field(table, number, "画像有無コード"), c.code) << number;
        EXPECT_EQ(Field(table, number, "画像公開方式"), c.mode) << number;
    }
    EXPECT_EQ(Report(), "");
}

TEST_F(Properties, PicturesWithoutSlotAreLeftOutAndReportedOncePerRun) {
    for (int number : {31, 32, 33, 36}) Property(number, "0");
    Property(40, "2");
    Picture(31, "6", "1", "1");
    Picture(31, "2", "2", "1");
    Picture(32, "2", "1", "0");
    Picture(33, "9", "1", "1");
    Picture(33, "2", "-20", "1");
    // A closed property: its failures join those of the current ones, each property named once.
    Picture(40, "7", "1", "1");
    Picture(40, "NULL", "NULL", "NULL");
    Picture(40, "8", "2", "0");
    Picture(40, "2", "-30", "1");
    ASSERT_TRUE(core.Do物件()) << Report();

    EXPECT_EQ(Field("B_取扱物件", 31, "画像有無コード"), Code({6}));
    EXPECT_EQ(Field("B_取扱物件", 31, "画像公開方式"), "2");
    EXPECT_EQ(Field("B_取扱物件", 32, "画像有無コード"), Code({5}));
    EXPECT_EQ(Field("B_取扱物件", 33, "画像有無コード"), Code({}));
    EXPECT_EQ(Field("B_取扱物件", 36, "画像有無コード"), Code({}));
    EXPECT_EQ(Field("B_不要物件", 40, "画像有無コード"), Code({1}));
    EXPECT_EQ(Field("B_不要物件", 40, "画像公開方式"), "0");
    EXPECT_EQ(Report(),
              "【Err.Number】13\r\n【Err.Description】画像枠に割り当てられない画像の種類があります（物件 3 件: 物件番号 31, 33, 40）\r\n"
              "【Err.Number】5\r\n【Err.Description】画像の表示順が画像枠の範囲外です（物件 2 件: 物件番号 33, 40）\r\n");
    EXPECT_TRUE(Logged("【WARN】[cB13DbConvertCore.PhotoCodeMake]"));
}

TEST_F(Properties, MissingPictureTableLeavesTheDefaultsWithOneErrorBlock) {
    old6->Execute("DROP TABLE 画像マスタ");
    for (int number : {1, 2, 3}) Property(number, "0");
    ASSERT_TRUE(core.Do物件());
    EXPECT_EQ(Rows(*new7, "SELECT 画像有無コード, 画像公開方式 FROM B_取扱物件 WHERE 物件番号=2").at(0),
              std::string(29, '0') + "|0");
    EXPECT_EQ(vb::Split(Report(), "【Err.Number】").size(), 2u) << Report();
    EXPECT_NE(Report().find("（物件 3 件: 物件番号 1, 2, 3）"), std::string::npos) << Report();
}

TEST_F(Properties, RefusedRowEndsTheConversionWithItsErrorBlock) {
    Property(1, "0", {{"物件コード", "'" + std::string(20, 'K') + "'"}});
    new7->Execute("ALTER TABLE B_取扱物件 DROP COLUMN 号室");
    EXPECT_FALSE(core.Do物件());
    EXPECT_NE(Report().find("【Err.Number】"), std::string::npos);
    EXPECT_TRUE(Logged("【WARN】[cB13DbConvertCore.Do物件]"));
}

}  // namespace
