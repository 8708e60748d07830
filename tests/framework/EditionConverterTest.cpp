#include <gtest/gtest.h>

#include <functional>

#include "framework/BuildSettings.h"
#include "framework/cB7VnConverterEx.h"
#include "framework/cBOv13ConverterEx.h"
#include "platform/vb/ErrorOf.h"

namespace {

using Generation = BuildSettings::DbGeneration;

using vb::ErrorOf;

TEST(BuildSettings, PasswordsAreTenLowerCaseLettersOrDigitsAndSharedWhereTheGenerationsMeet) {
    for (auto g : {Generation::Vornel6, Generation::Vornel7, Generation::Orvane11, Generation::Orvane12}) {
        const auto pw = BuildSettings::DatabasePassword(g);
        ASSERT_EQ(pw.size(), 10u);
        for (char c : pw) EXPECT_TRUE((c >= 'a' && c <= 'z') || (c >= '0' && c <= '9'));
    }
    EXPECT_EQ(BuildSettings::DatabasePassword(Generation::Vornel6), BuildSettings::DatabasePassword(Generation::Orvane12));
    EXPECT_NE(BuildSettings::DatabasePassword(Generation::Vornel6), BuildSettings::DatabasePassword(Generation::Vornel7));
    EXPECT_NE(BuildSettings::DatabasePassword(Generation::Vornel7), BuildSettings::DatabasePassword(Generation::Orvane11));
}

struct EditionCase {
    const char* name;
    std::function<std::unique_ptr<cEditionConverter>()> make;
    std::int32_t edition;
    const char* mark;
    const char* resource;
    const char* newDb;
    const char* newMailDb;
    const char* oldDb;
    const char* oldMailDb;
    Generation oldPw;
    Generation newPw;
    std::int32_t foreignEdition;  // an edition code the class refuses
};

const std::string Program = "/opt/vn7";

class Editions : public ::testing::TestWithParam<EditionCase> {};

TEST_P(Editions, AnswerTheirValuesFromConstruction) {
    const auto& c = GetParam();
    auto conv = c.make();
    EXPECT_EQ(conv->ConvertEdition(), c.edition);
    EXPECT_EQ(conv->VersionMark(), c.mark);
    EXPECT_EQ(conv->Resource(), c.resource);
    EXPECT_EQ(conv->ApplicationSymbol(), "B");
    EXPECT_EQ(conv->NewDatabasePath(), Program + "/B_db/" + c.newDb);
    EXPECT_EQ(conv->NewMailDatabasePath(), Program + "/B_db/" + c.newMailDb);
    EXPECT_EQ(conv->NewSystemConfigPath(), Program + "/B_system/B_syscfg.ini");
    EXPECT_EQ(conv->ConvertDatabasePath(), Program + "/B_db/ConvertDB.mdb");
    EXPECT_EQ(conv->NewDatabasePassword(), BuildSettings::DatabasePassword(c.newPw));
    EXPECT_EQ(conv->DatabaseList().rfind("共通定義マスタ, B_種別マスタ, ", 0), 0u);
}

TEST_P(Editions, OldSideFollowsTheFolderWithOrWithoutTrailingSeparator) {
    const auto& c = GetParam();
    auto conv = c.make();
    for (const std::string folder : {"/old/inst", "/old/inst/"}) {
        conv->OldApplicationPath(folder);
        EXPECT_EQ(conv->OldApplicationPath(), folder);
        EXPECT_EQ(conv->OldDatabasePath(), std::string("/old/inst/B_db/") + c.oldDb);
        EXPECT_EQ(conv->OldMailDatabasePath(), std::string("/old/inst/B_db/") + c.oldMailDb);
        EXPECT_EQ(conv->OldDatabasePassword(), BuildSettings::DatabasePassword(c.oldPw));
    }
}

TEST_P(Editions, RefuseOldSideMembersWithError17) {
    const auto& c = GetParam();
    auto conv = c.make();
    // An empty folder: the path members refuse, the password does not look at the folder.
    EXPECT_EQ(ErrorOf([&] { conv->OldApplicationPath(""); }), 17);
    EXPECT_EQ(conv->OldApplicationPath(), "");
    EXPECT_EQ(ErrorOf([&] { conv->OldDatabasePath(); }), 17);
    EXPECT_EQ(ErrorOf([&] { conv->OldMailDatabasePath(); }), 17);
    EXPECT_EQ(ErrorOf([&] { conv->OldDatabasePassword(); }), 0);

    // An edition code the class does not serve: every old-side member refuses, the new side answers.
    conv->OldApplicationPath("/old/inst");
    conv->ConvertEdition(c.foreignEdition);
    EXPECT_EQ(ErrorOf([&] { conv->OldDatabasePassword(); }), 17);
    EXPECT_EQ(ErrorOf([&] { conv->OldDatabasePath(); }), 17);
    EXPECT_EQ(ErrorOf([&] { conv->OldApplicationPath("/other"); }), 17);
    EXPECT_EQ(conv->OldApplicationPath(), "/other");
    EXPECT_EQ(conv->NewDatabasePath(), Program + "/B_db/" + c.newDb);
}

INSTANTIATE_TEST_SUITE_P(
    Both, Editions,
    ::testing::Values(
        EditionCase{"newer", [] { return std::make_unique<cB7VnConverterEx>(Program, nullptr); }, 2, "B7Vn",
                    "TAVIKVORNEL", "B7VnDB.mdb", "B7VnMailDB.mdb", "B6VnDB.mdb", "B6VnMailDB.mdb", Generation::Vornel6,
                    Generation::Vornel7, 1},
        EditionCase{"older", [] { return std::make_unique<cBOv13ConverterEx>(Program, nullptr); }, 1, "BOv12",
                    "ORVANE", "B_orvaneK.mdb", "B_orvaneK_Mail.mdb", "B_orvaneJ.mdb", "B_orvaneJ_Mail.mdb",
                    Generation::Orvane11, Generation::Orvane12, 2}),
    [](const auto& info) { return std::string(info.param.name); });

struct TextCase {
    bool newer;
    std::int32_t type;
    const char* title;
    const char* oldName;
    const char* description;
};

TEST(EditionTexts, DependOnTheApplicationType) {
    const TextCase cases[] = {
        {true, 0, "＠tavik-vornel（売買版）Ver.7 データコンバータ", "＠tavik-vornel（売買版）Ver.6",
         "＠tavik-vornel（売買版）Ver.6用のデータを\r\n＠tavik-vornel（売買版）Ver.7用のデータにコンバートします｡\r\n"
         "「管理者(Administrators)」権限のWindowsユーザーで実行してください。\r\n\r\n"
         "よろしければ「次へ」ボタンを押してください。"},
        {true, 1, "＠tavik-vornel（Tessaran売買版）Ver.7 データコンバータ", "＠tavik-vornel（Tessaran売買版）Ver.6",
         "＠tavik-vornel（Tessaran売買版）Ver.6用のデータを\r\n"
         "＠tavik-vornel（Tessaran売買版）Ver.7用のデータにコンバートします｡\r\n"
         "「管理者(Administrators)」権限のWindowsユーザーで実行してください。\r\n\r\n"
         "よろしければ「次へ」ボタンを押してください。"},
        {false, 0, "＠orvane（売買版）Ver.12 データコンバータ", "＠orvane（売買版）Ver.11",
         "＠orvane（売買版）Ver.11用のデータを\r\n＠orvane（売買版）Ver.12用のデータにコンバートします｡\r\n"
         "「管理者(Administrators)」権限のWindowsユーザーで実行してください。"},
        {false, 1, "＠orvane（売買版SVR）Ver.12 データコンバータ", "＠orvane（売買版SVR）Ver.11",
         "＠orvane（売買版SVR）Ver.11用のデータを\r\n＠orvane（売買版SVR）Ver.12用のデータにコンバートします｡\r\n"
         "「管理者(Administrators)」権限のWindowsユーザーで実行してください。\r\n\r\n"
         "よろしければ「次へ」ボタンを押してください。"},
        {true, 2, "", "", ""},
        {false, -1, "", "", ""},
    };
    for (const auto& c : cases) {
        std::unique_ptr<IConverter> conv;
        if (c.newer)
            conv = std::make_unique<cB7VnConverterEx>(Program, nullptr);
        else
            conv = std::make_unique<cBOv13ConverterEx>(Program, nullptr);
        conv->ApplicationType(c.type);
        EXPECT_EQ(conv->ApplicationType(), c.type);
        EXPECT_EQ(conv->ApplicationTitle(), c.title);
        EXPECT_EQ(conv->OldApplicationName(), c.oldName);
        EXPECT_EQ(conv->ApplicationDescription(), c.description);
    }
}

}  // namespace
