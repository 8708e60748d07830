#include "dbconvert/masters/cSQLUtilities.h"

#include <gtest/gtest.h>

#include <functional>

#include "DatabaseBuilder.h"
#include "common/TempFolder.h"
#include "framework/cDbUtilities.h"
#include "platform/jet/Database.h"
#include "platform/jet/Recordset.h"
#include "platform/vb/Strings.h"
#include "platform/vb/VbError.h"

namespace {

const char* const TemplateNames[] = {
    "lst0",     "lst1",     "mod0",        "mod1",        "mch0",       "mch1",       "mchlst0",  "mchlst1",
    "adv0",     "adv1",     "std0",        "std1",        "std0-諸費用", "std1-諸費用", "std0-接道", "std1-接道",
    "tbl0",     "tbl1",     "tbl0-諸費用", "tbl1-諸費用", "tbl0-接道",  "tbl1-接道",  "tms0",     "tms1",
    "mnt0",     "mnt1",     "dtm0",        "dtm1",        "lst-moto",   "lst-owner"};

// Every template is read by the new application on its own database: each query opens there and
// each table name names a table of it, on both property sides.
TEST(cSQLUtilitiesTest, EveryTemplateWorksOnTheNewDatabase) {
    testutil::TempFolder folder;
    installgen::DatabaseBuilder builder(folder / "new.mdb", "");
    for (const char* file : {"schema/main_common.sql", "schema/stepmail.sql", "schema/v7/main.sql", "stock/v7/main.sql"})
        builder.Run(file);
    builder.Db().Execute("INSERT INTO B_取扱物件 (物件番号, 物件分類, 元付業者No) VALUES (1, 0, 0)");
    jet::Database& db = builder.Db();

    const cSQLUtilities u;
    for (const char* name : TemplateNames) {
        SCOPED_TRACE(name);
        std::string text = u.GetQueryCollection(name);
        ASSERT_FALSE(text.empty());
        if (vb::Left(text, 7) != "SELECT ") {
            EXPECT_TRUE(cDbUtilities::TableExists(db, text));
            continue;
        }
        // The list of companies is opened as the settings migration opens it, the building list
        // with the column list its user puts in.
        if (vb::Left(name, 4) == "lst-") text += " WHERE 業者No=0";
        text = vb::Replace(text, "[[ %DispColum% ]]", "棟物件.物件番号");
        EXPECT_NO_THROW(db.OpenRecordset(text)->Close()) << text;
    }
    builder.Close();
}

TEST(cSQLUtilitiesTest, ClosedSideTemplatesAreTheCurrentOnesOnTheOtherTable) {
    const cSQLUtilities u;
    for (const char* name : TemplateNames) {
        const std::string n(name);
        const auto zero = n.find('0');
        if (zero == std::string::npos) continue;
        const std::string closed = n.substr(0, zero) + "1" + n.substr(zero + 1);
        EXPECT_EQ(u.GetQueryCollection(closed), vb::Replace(u.GetQueryCollection(n), "取扱物件", "不要物件")) << name;
    }
    EXPECT_EQ(u.GetQueryCollection("LST-OWNER"), vb::Replace(u.GetQueryCollection("lst-moto"), "元付業者No", "オーナーNo"));
    EXPECT_NE(u.GetQueryCollection("lst-owner").find("COUNT(B_不要物件.オーナーNo) AS 成約"), std::string::npos);
}

TEST(cSQLUtilitiesTest, TemplateCollectionRaisesOnDuplicateAndMissingNames) {
    cSQLUtilities u;
    const auto raises = [](const std::function<void()>& call) {
        try {
            call();
        } catch (const vb::VbError& e) {
            return e.Number();
        }
        return 0L;
    };
    EXPECT_EQ(raises([&] { u.AddQueryCollection("Std0", "SELECT 1"); }), vb::err::KeyAlreadyExists);
    EXPECT_EQ(raises([&] { u.GetQueryCollection("std9"); }), vb::err::InvalidProcedureCall);
    EXPECT_EQ(raises([&] { u.RemoveQueryCollection("std9"); }), vb::err::InvalidProcedureCall);
    u.EditQueryCollection("std0", "SELECT 物件番号 FROM B_取扱物件");
    EXPECT_EQ(u.GetQueryCollection("STD0"), "SELECT 物件番号 FROM B_取扱物件");
    u.RemoveQueryCollection("std0");
    EXPECT_EQ(raises([&] { u.GetQueryCollection("std0"); }), vb::err::InvalidProcedureCall);
}

// Phrases are cut by keyword without a parser: an end keyword inside a sub-query before the start
// keyword, or a condition at the very start of the text, cannot be cut and raise error 5.
TEST(cSQLUtilitiesTest, PhrasesThatCannotBeCutRaiseInvalidArgument) {
    const cSQLUtilities u;
    const std::function<std::string()> calls[] = {
        [] { return cSQLUtilities::GetWherePhrase("SELECT a FROM ((SELECT a FROM x ORDER BY a)) WHERE a=1"); },
        [] { return cSQLUtilities::GetFromPhrase("SELECT a, ((SELECT 1 WHERE b=1)) FROM y"); },
        [&] { return u.RebuildClass("WHERE 種別=1", false); },
        // Parentheses that do not close: no condition can be taken out of them safely.
        [&] { return u.RebuildClass("SELECT a FROM B_取扱物件 WHERE (価格>100 AND 種別=2", false); },
        [&] { return u.RebuildClass("SELECT a FROM B_取扱物件 WHERE 価格>100) AND 種別=2", false); },
    };
    for (const auto& call : calls) {
        try {
            call();
            ADD_FAILURE() << "no error";
        } catch (const vb::VbError& e) {
            EXPECT_EQ(e.Number(), vb::err::InvalidProcedureCall);
        }
    }
}

struct Rebuilt {
    const char* query;
    const char* result;
};

// Kind 1 on current properties: a kind or class condition goes, with its keyword, only where it is a
// term of the query's top-level AND chain in a form that is set again (種別=n, 物件分類=n,
// 物件分類<>0); every other stays as written, so that what is left still finds the same rows.
TEST(cSQLUtilitiesTest, RebuildClassRemovesOnlyConditionsOnTheFieldsThemselves) {
    const Rebuilt cases[] = {
        {"SELECT a FROM B_取扱物件 WHERE バス停種別='A' AND 種別=2", "SELECT a FROM B_取扱物件 WHERE バス停種別='A' AND 種別=1"},
        {"SELECT a FROM B_取扱物件 WHERE 種別='A' AND 価格>100", "SELECT a FROM B_取扱物件 WHERE 種別='A' AND 価格>100 AND 種別=1"},
        {"SELECT a FROM B_取扱物件 WHERE 種別= 3 AND 価格>100", "SELECT a FROM B_取扱物件 WHERE 価格>100 AND 種別=1"},
        // Conditions joined by OR are grouped, so that the kind applies to all of them; one under OR
        // is not the query's class.
        {"SELECT a FROM B_取扱物件 WHERE 価格>100 AND 物件分類<>0 OR 接道種別1=2",
         "SELECT a FROM B_取扱物件 WHERE (価格>100 AND 物件分類<>0 OR 接道種別1=2) AND 種別=1"},
        // A qualified name is not the field itself.
        {"SELECT a FROM B_取扱物件 WHERE (種別=3) AND B_取扱物件.種別<4", "SELECT a FROM B_取扱物件 WHERE B_取扱物件.種別<4 AND 種別=1"},
        // A condition goes with its own joiner and, where its group of AND is left empty, the
        // group's parentheses; a group of OR stays as it is.
        {"SELECT a FROM B_取扱物件 WHERE 価格>100 AND (種別=1 OR 種別=2) AND 物件分類=0",
         "SELECT a FROM B_取扱物件 WHERE 価格>100 AND (種別=1 OR 種別=2) AND 種別=1"},
        {"SELECT a FROM B_取扱物件 WHERE (価格>100 AND 物件分類=0) ORDER BY 物件番号", "SELECT a FROM B_取扱物件 WHERE (価格>100) AND 種別=1"},
        {"SELECT a FROM B_取扱物件 WHERE ( 価格>100 or 面積>50 ) AND 物件分類 = 0", "SELECT a FROM B_取扱物件 WHERE (価格>100 OR 面積>50) AND 種別=1"},
        {"SELECT a FROM B_取扱物件 WHERE ((土地面積>100 or 建物面積>80) AND 種別=2) AND 物件分類 = 0",
         "SELECT a FROM B_取扱物件 WHERE (土地面積>100 OR 建物面積>80) AND 種別=1"},
        {"SELECT a FROM B_取扱物件 WHERE 物件分類=0 OR (種別=2)", "SELECT a FROM B_取扱物件 WHERE (物件分類=0 OR (種別=2)) AND 種別=1"},
        {"SELECT a FROM B_取扱物件 WHERE NOT (種別=2 AND 価格>1) AND 価格 BETWEEN 100 AND 200",
         "SELECT a FROM B_取扱物件 WHERE NOT (種別=2 AND 価格>1) AND 価格 BETWEEN 100 AND 200 AND 種別=1"},
        {"SELECT a FROM B_取扱物件 WHERE NOT 種別=2 AND 物件分類=0", "SELECT a FROM B_取扱物件 WHERE NOT 種別=2 AND 種別=1"},
        // Parentheses and joining words inside a condition or a text are the condition's own.
        {"SELECT a FROM B_取扱物件 WHERE (価格)>100 AND ((種別=2)) AND 物件名='A OR (B' AND Len(住所1)>(2)",
         "SELECT a FROM B_取扱物件 WHERE (価格)>100 AND 物件名='A OR (B' AND Len(住所1)>(2) AND 種別=1"},
        {"SELECT a FROM B_取扱物件 WHERE 価格>100 AND 種別>=3 AND 物件分類<=1 AND 種別<>1",
         "SELECT a FROM B_取扱物件 WHERE 価格>100 AND 種別>=3 AND 物件分類<=1 AND 種別<>1 AND 種別=1"},
        {"SELECT a FROM B_取扱物件\r\nWHERE 物件分類=0\r\nORDER BY a", "SELECT a FROM B_取扱物件 WHERE 種別=1"},
        // Conditions of a sub-query are its own, and its WHERE is not the query's.
        {"SELECT a FROM B_取扱物件 WHERE 物件番号 IN (SELECT 物件番号 FROM 棟物件 WHERE 種別=3) AND 種別=2",
         "SELECT a FROM B_取扱物件 WHERE 物件番号 IN (SELECT 物件番号 FROM 棟物件 WHERE 種別=3) AND 種別=1"},
        {"SELECT a FROM B_取扱物件 WHERE 物件分類=0 AND (EXISTS (SELECT * FROM 緯度経度マスタ WHERE 物件ID=B_取扱物件.物件番号))",
         "SELECT a FROM B_取扱物件 WHERE (EXISTS (SELECT * FROM 緯度経度マスタ WHERE 物件ID=B_取扱物件.物件番号)) AND 種別=1"},
        // So is its GROUP BY: only the query's own moves to the end.
        {"SELECT a FROM B_取扱物件 WHERE 物件番号 IN (SELECT 物件番号 FROM B_取扱物件接道 GROUP BY 物件番号 HAVING Count(*)>=2) AND 種別=2",
         "SELECT a FROM B_取扱物件 WHERE 物件番号 IN (SELECT 物件番号 FROM B_取扱物件接道 GROUP BY 物件番号 HAVING Count(*)>=2) AND 種別=1"},
        {"SELECT a FROM B_取扱物件 WHERE 物件番号 IN (SELECT 物件番号 FROM 棟物件 GROUP BY 物件番号) GROUP BY a",
         "SELECT a FROM B_取扱物件 WHERE 物件番号 IN (SELECT 物件番号 FROM 棟物件 GROUP BY 物件番号) AND 種別=1 GROUP BY a"},
    };
    cSQLUtilities u;
    u.Syubetu(1);
    for (const Rebuilt& c : cases) EXPECT_EQ(u.RebuildClass(c.query, false), c.result) << c.query;
}

// The kind and class a phrase hands over are those of its top-level AND chain in the forms that are
// set again; anything else reads as every kind (5) and both tables (5).
TEST(cSQLUtilitiesTest, ReadClassTermsReadsOnlyTheTopLevelAndChain) {
    struct Read {
        const char* phrase;
        std::int32_t kind, classPattern;
    };
    const Read cases[] = {
        {"WHERE 種別=3 AND 物件分類=2", 3, 2},
        {"where 価格>1 and (種別 = 4 AND (物件分類 <> 0)) GROUP BY 物件番号", 4, 4},
        {"WHERE 物件分類=0\u3000AND\u3000種別=1", 1, 0},
        {"WHERE 種別=1 OR 物件分類=0", 5, 5},
        {"WHERE NOT 種別=1 AND NOT (物件分類=0)", 5, 5},
        {"WHERE 種別<>1 AND 種別>=3 AND 物件分類<=1 AND 物件分類<>2 AND 物件分類=4 AND 種別=7", 5, 5},
        {"WHERE 物件名='x AND 種別=1' AND [a AND 物件分類=1]=2 AND 物件番号 IN (SELECT 物件番号 FROM t WHERE 物件分類=3)", 5, 5},
        {"WHERE 種別 IN (1,2) AND 価格 BETWEEN 1 AND 2 AND 物件種別=3 AND B_物件.物件分類=1", 5, 5},
        {"WHERE 種別=2 AND 種別 = 2 AND 物件分類=0 AND 物件分類=0", 2, 0},
        {"GROUP BY 物件分類", 5, 5},
        {"", 5, 5},
    };
    for (const Read& c : cases) {
        const cSQLUtilities::ClassTerms read = cSQLUtilities::ReadClassTerms(c.phrase);
        EXPECT_EQ(read.kind, c.kind) << c.phrase;
        EXPECT_EQ(read.classPattern, c.classPattern) << c.phrase;
    }
    for (const char* conflicting : {"WHERE 種別=1 AND 価格>0 AND 種別=2", "WHERE 物件分類=0 AND (物件分類<>0 AND 価格>0)"}) {
        try {
            cSQLUtilities::ReadClassTerms(conflicting);
            ADD_FAILURE() << conflicting;
        } catch (const vb::VbError& e) {
            EXPECT_EQ(e.Number(), vb::err::InvalidProcedureCall);
            EXPECT_NE(e.Description().find("種別または物件分類"), std::string::npos);
        }
    }
}

// A sub-query on the property table keeps its answer on the row's own table side only when it tests
// the row's number against its own numbers.
TEST(cSQLUtilitiesTest, SubQueriesOnThePropertyTableMustTestTheRowsNumber) {
    const std::pair<const char*, bool> cases[] = {
        {"WHERE 物件番号 IN ((SELECT 物件番号 FROM B_物件 WHERE 物件分類=2))", true},
        {"WHERE B_物件.物件番号 Not In (select DISTINCT b_物件.物件番号 from b_物件 where 価格>1)", true},
        {"WHERE 物件番号\u3000IN\u3000(SELECT 物件番号 FROM B_物件)", true},
        {"WHERE EXISTS (SELECT * FROM 画像マスタ WHERE 画像マスタ.物件番号=B_物件.物件番号)", true},
        {"WHERE 物件番号 IN (SELECT 物件番号 FROM B_物件接道) AND 物件名='(SELECT 1 FROM B_物件)'", true},
        {"WHERE 価格 > (SELECT Avg(価格) FROM B_物件)", false},
        {"WHERE 価格 > (SELECT Avg(価格) FROM [b_物件])", false},
        {"WHERE EXISTS (SELECT * FROM 画像マスタ WHERE 画像マスタ.物件番号=[B_物件].物件番号)", true},
        {"WHERE 元付業者No IN (SELECT 元付業者No FROM B_物件 WHERE 物件分類=1)", false},
        {"WHERE 物件番号 IN (SELECT 棟No FROM B_物件)", false},
        {"WHERE EXISTS (SELECT * FROM B_物件 AS b WHERE b.価格>1)", false},
        {"WHERE 物件番号 IN (SELECT 物件番号 FROM 棟物件 WHERE 棟No IN (SELECT 棟No FROM B_物件))", false},
        // Only the row's own number, however the sub-query's parenthesis is spaced; a parenthesis in a
        // quoted text is the text's.
        {"WHERE 成約物件番号 IN (SELECT 物件番号 FROM B_物件 WHERE 物件分類=2)", false},
        {"WHERE 画像マスタ.物件番号 IN (SELECT 物件番号 FROM B_物件)", false},
        {"WHERE 価格 > ( SELECT Avg(価格) FROM B_物件)", false},
        {"WHERE 物件番号 IN (SELECT 物件番号 FROM B_物件 WHERE 物件名 LIKE '*(*')", true},
    };
    for (const auto& [text, kept] : cases) EXPECT_EQ(cSQLUtilities::SubQueriesOnTableTestTheRow(text, "B_物件"), kept) << text;
}

TEST(cSQLUtilitiesTest, HasTokenLooksOutsideEverySubQuery) {
    const std::pair<const char*, std::int32_t> cases[] = {
        {"SELECT a FROM t WHERE b IN ((SELECT b FROM u WHERE c=1 AND d=2 AND e=3))", 0},
        {"SELECT a FROM t WHERE b IN ((SELECT b FROM u WHERE c=1 AND d=2)) AND e=3", 66},
        {"SELECT a FROM t WHERE (EXISTS (SELECT b FROM u WHERE c=1 AND (d=2 OR e=3))) AND f=4", 77},
        {"SELECT a FROM t WHERE b IN ((SELECT b FROM u WHERE c=1 AND d=2", 0},
        {"SELECT a FROM t WHERE b > ( SELECT Max(b) FROM u WHERE c=1 AND d=2)", 0},
    };
    for (const auto& [text, position] : cases) EXPECT_EQ(cSQLUtilities::HasToken(text, "and"), position) << text;
}

TEST(cSQLUtilitiesTest, ClassGroupFollowsTheClassPattern) {
    cSQLUtilities u;
    const std::pair<std::int32_t, std::int32_t> groups[] = {{0, 0}, {1, 1}, {3, 1}, {4, 1}, {-1, 1}, {5, 2}, {6, 1}};
    for (const auto& [pattern, group] : groups) {
        u.ClassPattern(pattern);
        EXPECT_EQ(u.ClassGroup(), group) << pattern;
        EXPECT_EQ(u.IsClassAll(), group == 2) << pattern;
    }
}

}  // namespace
