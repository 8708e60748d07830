#include <gtest/gtest.h>

#include <filesystem>

#include "SchemaFixture.h"

namespace {

class PictureCheck : public SchemaFixture {
protected:
    void SetUp() override {
        SchemaFixture::SetUp();
        for (const char* folder : {"B_Html/kaiin", "B_Jpeg", "B_Draw"}) std::filesystem::create_directories(app / folder);
    }
    // A flat (type letter m) with its classification and publication option.
    void Property(int number, int classification, int option) {
        Insert(*new7, classification == 0 ? "B_取扱物件" : "B_不要物件",
               {{"物件番号", std::to_string(number)}, {"物件分類", std::to_string(classification)}, {"種別", "1"},
                {"公開オプション", std::to_string(option)}});
    }
    void Record(int number, int kind, int order, int published, int member) {
        Insert(*new7, "画像マスタ", {{"物件番号", std::to_string(number)}, {"種類", std::to_string(kind)},
                                     {"表示順", std::to_string(order)}, {"公開", std::to_string(published)},
                                     {"画像公開", std::to_string(member)}, {"コメント", "'外観'"}});
    }
    void File(const std::string& relative) { app.write(relative, "jpg"); }
    bool Exists(const std::string& relative) const { return std::filesystem::exists(app / relative); }
    // 種類|表示順|公開|画像公開 of a property's records.
    std::vector<std::string> Records(int number) {
        return Rows(*new7, "SELECT 種類, 表示順, 公開, 画像公開 FROM 画像マスタ WHERE 物件番号=" + std::to_string(number) +
                               " ORDER BY 種類, 表示順");
    }

    testutil::TempFolder app;
};

TEST_F(PictureCheck, RecordsAndFilesAreBroughtIntoAgreement) {
    Property(101, 0, 0);  // a published file without record: recorded, left where it is
    File("B_Html/5/m101p5.jpg");
    Property(102, 0, 2);  // the same for members only: recorded for members and moved there
    File("B_Html/5/m102p5.jpg");
    Property(103, 2, 0);  // a closed property's published file moves to the picture folder
    Record(103, 2, 1, 1, 0);
    File("B_Html/4/m103p4.jpg");
    Property(104, 1, 0);  // records without files go, also of the fixed map slot
    Record(104, 2, 3, 0, 0);
    Record(104, 4, 1, 0, 0);
    Record(104, 1, 1, 0, 0);
    File("B_Jpeg/1/m104p1.jpg");
    Property(105, 0, 3);  // an original without record: recorded unpublished, not moved
    File("B_Jpeg/0/m105p0.jpg");
    Property(106, 0, 3);  // option 3 takes a published record back and moves its file
    Record(106, 2, 6, 1, 1);
    File("B_Html/kaiin/13/m106p13.jpg");
    Property(107, 1, 0);  // a photo beyond the fixed slots, in a numbered folder of its own
    File("B_Jpeg/35/m107p35.jpg");
    for (const char* odd : {"B_Jpeg/007/m107p7.jpg", "B_Jpeg/35a/m107p35.jpg", "B_Html/12/x.jpg"}) File(odd);
    // The last fixed slot, 27, lies in numbered folders as the extra slots do, and is one of the
    // fixed ones all the same: what its check decided is written once.
    Property(108, 0, 0);  // a published file without record
    File("B_Html/27/m108p27.jpg");
    Property(110, 1, 2);  // a record that the option gives to members
    Record(110, 2, 20, 0, 0);
    File("B_Jpeg/27/m110p27.jpg");

    ASSERT_TRUE(core.GazoDataCheck(app.path())) << Report();

    EXPECT_EQ(Records(101), std::vector<std::string>{"2|2|1|0"});
    EXPECT_TRUE(Exists("B_Html/5/m101p5.jpg"));
    EXPECT_EQ(Records(102), std::vector<std::string>{"2|2|1|1"});
    EXPECT_TRUE(Exists("B_Html/kaiin/5/m102p5.jpg"));
    EXPECT_FALSE(Exists("B_Html/5/m102p5.jpg"));
    EXPECT_EQ(Records(103), std::vector<std::string>{"2|1|1|0"});
    EXPECT_TRUE(Exists("B_Jpeg/4/m103p4.jpg"));
    EXPECT_FALSE(Exists("B_Html/4/m103p4.jpg"));
    EXPECT_EQ(Records(104), std::vector<std::string>{"1|1|0|0"});
    EXPECT_EQ(Records(105), std::vector<std::string>{"0|1|0|0"});
    EXPECT_TRUE(Exists("B_Jpeg/0/m105p0.jpg"));
    EXPECT_EQ(Records(106), std::vector<std::string>{"2|6|0|0"});
    EXPECT_TRUE(Exists("B_Jpeg/13/m106p13.jpg"));
    EXPECT_EQ(Records(107), std::vector<std::string>{"2|28|0|0"});
    EXPECT_EQ(Records(108), std::vector<std::string>{"2|20|1|0"});
    EXPECT_TRUE(Exists("B_Html/27/m108p27.jpg"));
    EXPECT_EQ(Records(110), std::vector<std::string>{"2|20|0|1"});
    EXPECT_TRUE(Exists("B_Jpeg/27/m110p27.jpg"));
    EXPECT_EQ(description.Caption(), "[9 件中 9 件まで処理完了]");
    EXPECT_EQ(message.captions.front(), "画像整合性チェック中 → 画像データ");
}

TEST_F(PictureCheck, PropertyWithoutChangeLeavesItsRecordsAlone) {
    Property(201, 0, 0);
    Record(201, 2, 1, 5, 0);
    File("B_Html/4/m201p4.jpg");
    const auto before = Rows(*new7, "SELECT * FROM 画像マスタ");
    ASSERT_TRUE(core.GazoDataCheck(app.path())) << Report();
    EXPECT_EQ(Rows(*new7, "SELECT * FROM 画像マスタ"), before);
}

TEST_F(PictureCheck, RefusesAProgramFolderWhosePicturesAreNotThere) {
    Property(301, 0, 0);
    Record(301, 2, 1, 1, 0);
    const auto before = Rows(*new7, "SELECT * FROM 画像マスタ");
    // Folders in place but no picture in them, then a folder missing.
    EXPECT_FALSE(core.GazoDataCheck(app.path()));
    EXPECT_NE(Report().find("画像ファイルの移行後に実行してください。"), std::string::npos) << Report();
    File("B_Html/4/m301p4.jpg");
    std::filesystem::remove_all(app / "B_Draw");
    EXPECT_FALSE(core.GazoDataCheck(app.path()));
    EXPECT_NE(Report().find("画像フォルダがありません。"), std::string::npos) << Report();
    EXPECT_EQ(Rows(*new7, "SELECT * FROM 画像マスタ"), before);
    EXPECT_TRUE(Logged("【WARN】[cB13DbConvertCore.GazoDataCheck]"));
}

TEST_F(PictureCheck, FailureOnTheWayAnswersFalse) {
    Property(401, 0, 0);
    Record(401, 2, 1, 1, 0);
    new7->Execute("UPDATE 画像マスタ SET 公開=NULL");
    File("B_Html/4/m401p4.jpg");
    EXPECT_FALSE(core.GazoDataCheck(app.path()));
    EXPECT_NE(Report().find("【Err.Number】94"), std::string::npos) << Report();
}

TEST(IsDigitsOnly, OnlyDigitsAndAtLeastOne) {
    const std::pair<const char*, bool> cases[] = {{"", false}, {"0123", true}, {"12 ", false}, {"35a", false},
                                                  {"３５", false}, {"-1", false}, {"7", true}};
    for (const auto& [text, expected] : cases) EXPECT_EQ(cB13DbConvertCore::IsDigitsOnly(text), expected) << text;
}

}  // namespace
