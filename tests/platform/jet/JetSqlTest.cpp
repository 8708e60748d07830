#include "JetFixture.h"

namespace jettest {
namespace {

using vb::Variant;

// Each case runs its statement (if any) on a fresh copy of the sample tables, then compares the
// values of its query (first column, rows joined by ",") with the expected text.
struct SqlCase {
    // Used only as the gtest case name, so it must be unique among the cases and made only of
    // letters, digits and underscores.
    const char* name;
    // An empty string means no statement runs; SQL otherwise, run through Execute before the
    // query.
    const char* statement;
    const char* query;
    // Each row's first column as text, joined by ","; a Null renders as "Null", an empty text as
    // nothing.
    const char* expected;
};

// JetFixture supplies the database and the column() helper; WithParamInterface adds the SqlCase of
// each instance.
class JetSql : public JetFixture, public ::testing::WithParamInterface<SqlCase> {
protected:
    // Each test gets a fresh database from JetFixture, so the rows a case's statement changes
    // never reach another case.
    void SetUp() override {
        // Must run first: it creates `db`, which the loop below writes to.
        JetFixture::SetUp();
        // Some of the data is chosen for particular cases. 緯度経度マスタ's row for 0 matches no 物件 and
        // is kept out by the `物件ID>0` tests. 履歴's COUNTER numbers the rows 1 and 2 in insert
        // order, so ORDER BY ID follows insertion. One date literal has a time of day, and one
        // text is double-quoted.
        for (const char* sql : {
                 "CREATE TABLE 物件 (物件番号 LONG, 公開オプション SHORT, 元付業者No LONG, 物件分類 SHORT, 名称 TEXT(20))",
                 "CREATE TABLE 緯度経度マスタ (物件ID LONG, 会員公開 YESNO)",
                 "CREATE TABLE 画像マスタ (物件番号 LONG, 種類 SHORT, 公開 BYTE, 画像公開 BYTE)",
                 "CREATE TABLE 業者マスタ (業者No LONG, 業者名 TEXT(20), 業者種別 SHORT)",
                 "CREATE TABLE 履歴 (ID COUNTER, 日付 DATETIME, 件名 TEXT(20))",
                 "INSERT INTO 物件 VALUES (1, 2, 10, 0, 'Alpha')",
                 "INSERT INTO 物件 VALUES (2, 3, 10, 1, 'beta')",
                 "INSERT INTO 物件 VALUES (3, 2, 20, 2, 'Gamma')",
                 "INSERT INTO 物件 VALUES (4, 1, 30, 1, 'delta')",
                 "INSERT INTO 緯度経度マスタ VALUES (1, FALSE)",
                 "INSERT INTO 緯度経度マスタ VALUES (2, TRUE)",
                 "INSERT INTO 緯度経度マスタ VALUES (3, FALSE)",
                 "INSERT INTO 緯度経度マスタ VALUES (0, FALSE)",
                 "INSERT INTO 画像マスタ VALUES (1, 1, 1, 0)",
                 "INSERT INTO 画像マスタ VALUES (1, 3, 1, 0)",
                 "INSERT INTO 画像マスタ VALUES (2, 2, 1, 1)",
                 "INSERT INTO 業者マスタ VALUES (10, '東和不動産', 1)",
                 "INSERT INTO 業者マスタ VALUES (20, '南北住宅', 3)",
                 "INSERT INTO 業者マスタ VALUES (30, '西部', 2)",
                 "INSERT INTO 履歴 (日付, 件名) VALUES (#2015/03/05#, 'a')",
                 "INSERT INTO 履歴 (日付, 件名) VALUES (#2015/03/06 10:30:00#, \"b\")",
             })
            db->Execute(sql);
    }

    // Renders through column(), which reads field 0 of each row. Example: rows Null, 3 and 'a'
    // give "Null,3,a". A row of empty text adds nothing after its comma, so a trailing "," can
    // stand for such a row.
    std::string rendered(const std::string& query) {
        std::string out;
        for (const Variant& v : column(query)) out += (out.empty() ? "" : ",") + (v.IsNull() ? std::string("Null") : v.toString());
        return out;
    }
};

// Each instance gets freshly built tables from SetUp, runs the optional statement, then compares
// the rendered query.
TEST_P(JetSql, StatementGivesTheExpectedRows) {
    const SqlCase& c = GetParam();
    // `*c.statement` is the first character, so an empty string skips Execute.
    if (*c.statement) db->Execute(c.statement);
    EXPECT_EQ(rendered(c.query), c.expected);
}

// Worked values: DivisionIsNeverWhole gives 1/2 + 1*3/4/3 = 0.5 + 0.25 = 0.75 and 1 + 6/4/3 = 1.5.
// In the ampersand case arithmetic binds before &: row 4 gives 'delta' & '1x' & (4/2+1 = 3) & Null
// = "delta1x3", and row 5, with a Null name, gives "1x3.5". `物件番号--1` is 1 - (-1) = 2.
// Mid/Left/Right/Len of 'Alpha' give "lp", "A", "ha" and 5. DateDiff in months gives 10 from
// 2005/04 to 2006/02, and 1273 from 1900/01.
const SqlCase kCases[] = {
    {"Where", "", "SELECT 物件番号 FROM 物件 WHERE 公開オプション = 2 ORDER BY 物件番号", "1,3"},
    {"OrderByDescending", "", "SELECT 名称 FROM 物件 ORDER BY 名称 DESC", "Gamma,delta,beta,Alpha"},
    {"CountAs", "", "SELECT COUNT(*) AS COUNTVALUE FROM 物件", "4"},
    {"CountWithWhere", "", "SELECT COUNT(*) AS COUNTVALUE FROM 物件 WHERE 物件分類=1", "2"},
    {"MaxAs", "", "SELECT MAX(物件番号) AS maxId FROM 物件", "4"},
    {"MaxOfNothingIsNull", "", "SELECT MAX(物件番号) AS maxId FROM 物件 WHERE 物件番号 > 9", "Null"},
    {"DoubleQuotedText", "", "SELECT 物件番号 FROM 物件 WHERE 名称 = \"ALPHA\"", "1"},
    {"TextsCompareWithoutCaseAgainstExpressions", "",
     "SELECT 物件番号 FROM 物件 WHERE UCase(名称) = 'alpha' OR Nz(名称, '') = 'BETA' OR 'x' = 'X' AND 物件番号 = 4 ORDER BY 物件番号",
     "1,2,4"},
    {"BracketedNames", "", "SELECT [物件].[物件番号] FROM [物件] WHERE [名称] = 'beta'", "2"},
    {"BooleansAsMinusOne", "", "SELECT 物件ID FROM 緯度経度マスタ WHERE 会員公開 = TRUE", "2"},
    {"DateLiteral", "", "SELECT 件名 FROM 履歴 WHERE 日付 >= #2015/03/06#", "b"},
    {"DateLiteralMonthFirst", "", "SELECT 件名 FROM 履歴 WHERE 日付 < #3/6/2015#", "a"},
    {"AmpersandJoinsTexts", "", "SELECT 名称 & '-' & 物件番号 FROM 物件 WHERE 物件番号 = 1", "Alpha-1"},
    {"AmpersandTakesNullAsEmptyAndJoinsAfterArithmetic", "INSERT INTO 物件 (物件番号, 公開オプション) VALUES (5, 1)",
     "SELECT 名称 & (公開オプション & 'x') & 物件番号 / 2 + 1 & Null FROM 物件 WHERE 物件番号 >= 4 ORDER BY 物件番号",
     "delta1x3,1x3.5"},
    {"AmpersandOfNullsIsNull", "INSERT INTO 物件 (物件番号) VALUES (5)",
     "SELECT Nz(名称 & 公開オプション, 'none') FROM 物件 WHERE 物件番号 = 5", "none"},
    {"LikeWithJetWildcards", "", "SELECT 物件番号 FROM 物件 WHERE 名称 LIKE '*ta' ORDER BY 物件番号", "2,4"},
    {"IIfAndNz", "", "SELECT IIf(Nz(公開オプション, 0) = 2, 'yes', 'no') FROM 物件 ORDER BY 物件番号", "yes,no,yes,no"},
    {"NoCommentsInJetSql", "", "SELECT 物件番号--1 FROM 物件 WHERE 物件番号 = 1", "2"},
    {"MidLeftRightLen", "", "SELECT Mid(名称, 2, 2) & Left(名称, 1) & Right(名称, 2) & Len(名称) FROM 物件 WHERE 物件番号 = 1",
     "lpAha5"},
    {"DivisionIsNeverWhole", "", "SELECT 物件番号 / 2 + 物件番号 * 3 / 4 / 3 FROM 物件 WHERE 物件番号 < 3 ORDER BY 物件番号", "0.75,1.5"},
    {"TopN", "", "SELECT TOP 2 物件番号 FROM 物件 ORDER BY 物件番号 DESC", "4,3"},
    {"DeleteWhere", "DELETE FROM 物件 WHERE 物件分類 = 1", "SELECT 物件番号 FROM 物件 ORDER BY 物件番号", "1,3"},
    {"DeleteStar", "DELETE * FROM 物件", "SELECT COUNT(*) FROM 物件", "0"},
    {"UpdateInnerJoinSetTrue",
     "UPDATE 物件 INNER JOIN 緯度経度マスタ ON 物件.物件番号=緯度経度マスタ.物件ID SET 緯度経度マスタ.会員公開=TRUE "
     "WHERE 物件.公開オプション=2 AND 緯度経度マスタ.物件ID>0 AND 緯度経度マスタ.会員公開=FALSE",
     "SELECT 物件ID FROM 緯度経度マスタ WHERE 会員公開 = TRUE ORDER BY 物件ID", "1,2,3"},
    {"UpdateInnerJoinSetFalse",
     "UPDATE 物件 INNER JOIN 緯度経度マスタ ON 物件.物件番号=緯度経度マスタ.物件ID SET 緯度経度マスタ.会員公開=FALSE "
     "WHERE 物件.公開オプション=3 AND 緯度経度マスタ.物件ID>0 AND  緯度経度マスタ.会員公開=TRUE",
     "SELECT COUNT(*) FROM 緯度経度マスタ WHERE 会員公開 = TRUE", "0"},
    {"UpdateInnerJoinTwoFields",
     "UPDATE 物件 INNER JOIN 画像マスタ ON 物件.物件番号=画像マスタ.物件番号 SET 画像マスタ.公開=0,画像マスタ.画像公開=0 "
     "WHERE 物件.公開オプション=3 AND 画像マスタ.物件番号>0 AND (画像マスタ.種類=1 OR 画像マスタ.種類=2 OR 画像マスタ.種類=5) "
     "AND (画像マスタ.公開=1 OR 画像マスタ.画像公開=1)",
     "SELECT 公開 & '/' & 画像公開 FROM 画像マスタ ORDER BY 物件番号, 種類", "1/0,1/0,0/0"},
    {"UpdateInnerJoinLeavesOtherKinds",
     "UPDATE 物件 INNER JOIN 画像マスタ ON 物件.物件番号=画像マスタ.物件番号 SET 画像マスタ.画像公開=1 "
     "WHERE 物件.公開オプション=2 AND 画像マスタ.物件番号>0 AND (画像マスタ.種類=1 OR 画像マスタ.種類=2 OR 画像マスタ.種類=5) "
     "AND 画像マスタ.画像公開=0",
     "SELECT 画像公開 FROM 画像マスタ ORDER BY 物件番号, 種類", "1,0,1"},
    {"UpdateJoinWithValueFromOtherTable",
     "UPDATE 業者マスタ INNER JOIN 物件 ON 業者マスタ.業者No = 物件.元付業者No SET 物件.名称 = 業者マスタ.業者名 "
     "WHERE 物件.物件番号 = 4",
     "SELECT 名称 FROM 物件 WHERE 物件番号 = 4", "西部"},
    {"DeleteOverJoin", "DELETE 物件.* FROM 物件 INNER JOIN 業者マスタ ON 物件.元付業者No = 業者マスタ.業者No WHERE 業者マスタ.業者種別 = 3",
     "SELECT 物件番号 FROM 物件 ORDER BY 物件番号", "1,2,4"},
    {"DerivedTablesInNestedLeftJoins", "",
     "SELECT 業者マスタ.業者名, B_通常.通常, B_商談中.商談中 FROM ((業者マスタ LEFT JOIN [SELECT 物件.元付業者No, "
     "COUNT(物件.元付業者No) AS 商談中 FROM 物件 WHERE 物件.物件分類=1 GROUP BY 物件.元付業者No]. AS B_商談中 ON "
     "業者マスタ.業者No=B_商談中.元付業者No) LEFT JOIN [SELECT 物件.元付業者No,COUNT(物件.元付業者No) AS 通常 FROM 物件 "
     "WHERE 物件.物件分類=0 GROUP BY 物件.元付業者No]. AS B_通常 ON 業者マスタ.業者No=B_通常.元付業者No) "
     "WHERE (業者種別 = 1 Or 業者種別 = 3) ORDER BY 業者マスタ.業者No",
     "東和不動産,南北住宅"},
    {"SavedQueryJoinedLikeATable", "CREATE VIEW Q_業者 AS SELECT 業者No AS 業者番号, 業者名 AS 元付業者名 FROM 業者マスタ",
     "SELECT 物件.物件番号 & ':' & Q_業者.元付業者名 FROM (物件 LEFT JOIN Q_業者 ON 物件.元付業者No = Q_業者.業者番号) "
     "ORDER BY 物件.物件番号",
     "1:東和不動産,2:東和不動産,3:南北住宅,4:西部"},
    {"DerivedTablesSpacedAndFollowedByWhere", "",
     "SELECT B_商談中.商談中, 業者マスタ.*, B_通常.通常 FROM ((業者マスタ LEFT JOIN [SELECT 物件.元付業者No, Count(物件.元付業者No) "
     "AS 商談中 FROM 物件 WHERE 物件.物件分類 = 1 GROUP BY 物件.元付業者No]. AS B_商談中 ON 業者マスタ.業者No = B_商談中.元付業者No) "
     "LEFT JOIN [SELECT 物件.元付業者No, Count(物件.元付業者No) AS 通常 FROM 物件 WHERE 物件分類 = 0 GROUP BY 物件.元付業者No ]. AS "
     "B_通常 ON 業者マスタ.業者No = B_通常.元付業者No) WHERE 業者No=10",
     "1"},
    {"NestedJoinsRightAfterFrom", "CREATE VIEW Q_業者 AS SELECT 業者No AS 業者番号, 業者名 AS 元付業者名 FROM 業者マスタ",
     "SELECT 物件.*,Q_業者.元付業者名 FROM(((物件 INNER JOIN 業者マスタ ON 物件.元付業者No = 業者マスタ.業者No) LEFT JOIN 緯度経度マスタ "
     "ON 物件.物件番号=緯度経度マスタ.物件ID) LEFT JOIN Q_業者 ON 物件.元付業者No=Q_業者.業者番号) WHERE 元付業者No=10 ORDER BY 物件番号",
     "1,2"},
    {"NotOverNullTests", "INSERT INTO 物件 (物件番号, 物件分類) VALUES (5, 1)",
     "SELECT 物件番号 FROM 物件 WHERE NOT ((名称='' OR 名称 IS NULL) AND 物件分類=1 OR 公開オプション=-1) ORDER BY 物件番号", "1,2,3,4"},
    {"DeleteNestedOrGroups", "DELETE FROM 画像マスタ WHERE 物件番号=1 AND ((種類=1 AND 公開=1) OR (種類=3 AND 公開=1))",
     "SELECT 物件番号 & '/' & 種類 FROM 画像マスタ", "2/2"},
    {"LikePercentAndUnderscoreAreCharacters", "INSERT INTO 物件 (物件番号, 名称) VALUES (5, '50%_off')",
     "SELECT 物件番号 FROM 物件 WHERE 名称 LIKE '*%*' OR 名称 LIKE '_lpha'", "5"},
    {"LikeDigitsAndCharacterLists", "",
     "SELECT 物件番号 FROM 物件 WHERE 名称 LIKE '[!a-c]*' OR (名称 LIKE '[a-b]*' AND 元付業者No LIKE '#0') ORDER BY 物件番号", "1,2,3,4"},
    {"LikeFullWidthWithoutCase", "INSERT INTO 物件 (物件番号, 名称) VALUES (5, 'ＡＢＣ')",
     "SELECT 物件番号 FROM 物件 WHERE 名称 LIKE 'ａｂ*'", "5"},
    {"NotInDoubleParenthesisedSubQuery", "",
     "SELECT 物件番号 FROM 物件 WHERE 物件番号 Not IN ((SELECT 画像マスタ.物件番号 FROM 画像マスタ)) ORDER BY 物件番号", "3,4"},
    {"AgeInMonthsOfAYearAndMonth", "",
     "SELECT DateDiff('m',Format(IIF(物件番号=1,'2005/04','1900/01'),'YYYY/MM'),#2006/02/10#) FROM 物件 WHERE 物件番号<3 "
     "ORDER BY 物件番号",
     "10,1273"},
    {"DateDiffAndFormatOfStoredDates", "INSERT INTO 履歴 (日付, 件名) VALUES (NULL, 'c')",
     "SELECT DATEDIFF('d',日付,#2015/03/10#) & ' ' & FORMAT(日付,'yyyy/mm/dd hh:nn') FROM 履歴 ORDER BY ID",
     "5 2015/03/05 00:00,4 2015/03/06 10:30, "},
    {"NowWithoutParentheses", "", "SELECT 物件番号 FROM 物件 WHERE DateDiff('d',#2015/03/05#,Now) > 365 AND 物件番号=2", "2"},
    // A full-width blank separates words; inside a text it is a character of the text.
    {"FullWidthBlanksBetweenWords", "INSERT INTO 物件 (物件番号, 名称) VALUES (6, '　全角')",
     "SELECT　物件番号 FROM 物件 WHERE 物件分類=1　AND　元付業者No>10　OR 名称='　全角'　ORDER BY 物件番号",
     "4,6"},
    // A full-width blank right after a number ends it as a number, not as the start of a name.
    {"FullWidthBlankAfterTheCountOfTop", "", "SELECT TOP 2　物件番号 FROM 物件 ORDER BY 物件番号 DESC", "4,3"},
};

// The name generator returns each case's `name`, so a failure report names the case instead of its
// index.
INSTANTIATE_TEST_SUITE_P(Forms, JetSql, ::testing::ValuesIn(kCases), [](const auto& info) { return info.param.name; });

// COUNTER(40, 5) on an empty table makes 40 the next number and 5 the step, so two inserts get 40
// then 45.
TEST_F(JetFixture, CounterCommandSetsTheNextValueAndStep) {
    db->Execute("CREATE TABLE c (ID COUNTER, x TEXT(5))");
    db->Execute("ALTER TABLE c ALTER COLUMN ID COUNTER(40, 5)");
    db->Execute("INSERT INTO c (x) VALUES ('a')");
    db->Execute("INSERT INTO c (x) VALUES ('b')");
    EXPECT_EQ(column("SELECT ID FROM c ORDER BY ID"), (std::vector<vb::Variant>{vb::Variant(std::int32_t{40}), vb::Variant(std::int32_t{45})}));
}

// Each refused statement must raise exactly the listed engine error number; the cases cover
// syntax, missing objects, unknown names taken as parameters, DDL forms and a second statement
// after ";".
TEST_F(JetFixture, BadStatementsRaiseTheEnginesErrors) {
    db->Execute("CREATE TABLE t (a LONG)");
    struct Case {
        const char* sql;
        long error;
    };
    const Case cases[] = {
        {"SELEC a FROM t", jet::errors::QuerySyntax},
        {"SELECT a FROM t WHERE a = 'open", jet::errors::QuerySyntax},
        {"UPDATE t SET a = [b", jet::errors::QuerySyntax},
        {"UPDATE t SET a = a &", jet::errors::QuerySyntax},
        {"DELETE FROM t WHERE 'x' LIKE '[1'", jet::errors::ReservedError},  // an unclosed list in a pattern
        {"DELETE FROM missing", jet::errors::NoSuchTable},
        {"UPDATE t SET b = 1", jet::errors::TooFewParameters},
        {"SELECT a FROM t", jet::errors::CannotExecuteSelect},
        {"CREATE TABLE t (a LONG)", jet::errors::TableExists},
        {"CREATE TABLE u (a WHATEVER)", jet::errors::FieldDefinitionSyntax},
        {"CREATE TABLE u a LONG", jet::errors::DdlSyntax},
        {"CREATE TABLE u (x LONG, UNIQUE ())", jet::errors::ConstraintSyntax},
        {"ALTER TABLE t ADD UNIQUE ()", jet::errors::ConstraintSyntax},
        {"CREATE INDEX i ON t ()", jet::errors::ConstraintSyntax},
        {"CREATE TABLE u (x TEXT(99999999999999999999))", jet::errors::FieldDefinitionSyntax},
        {"CREATE TABLE u (x TEXT(1.9))", jet::errors::FieldDefinitionSyntax},
        {"CREATE TABLE u (x COUNTER(1e3, 1))", jet::errors::FieldDefinitionSyntax},
        {"DROP TABLE missing", jet::errors::TableDoesNotExist},
        {"ALTER TABLE t ALTER COLUMN a TEXT(5)", jet::errors::AlterTableSyntax},
        {"DELETE FROM t; DROP TABLE t", jet::errors::TextAfterStatement},
    };
    // Each case has its own try, so a statement that runs without error is recorded by ADD_FAILURE
    // and the loop goes on to the next case.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.sql);
        try {
            db->Execute(c.sql);
            ADD_FAILURE() << "no error";
        } catch (const vb::VbError& e) {
            EXPECT_EQ(e.Number(), c.error);
            // Only syntax errors are checked for quoting the statement text in their description.
            if (c.error == jet::errors::QuerySyntax) {
                EXPECT_NE(e.Description().find(c.sql), std::string::npos);
            }
        }
    }
    EXPECT_EQ(db->TableDefs()("t").Name(), "t");  // nothing after a ";" ran
}

// A query is checked as it would be opened, without reading its rows: what opens passes, what
// would not open raises the error that opening gives.
TEST_F(JetFixture, CheckQueryRaisesWhatOpeningWouldRaise) {
    // The text in 名 looks like SQL; the first case shows a quoted literal is read as data, not as
    // more conditions.
    db->Execute("CREATE TABLE 物件 (番号 LONG, 名 TEXT(20), 築 TEXT(7))");
    db->Execute("INSERT INTO 物件 (番号, 名, 築) VALUES (3, 'A AND 種別=1', '2011/04')");
    // The view lets a bare name ("一覧") be opened as a query, while "missing" gives NoSuchTable.
    db->Execute("CREATE VIEW 一覧 AS SELECT 番号 FROM 物件");
    struct Case {
        const char* sql;
        long error;
    };
    const Case cases[] = {
        {"SELECT * FROM 物件 WHERE 名 = 'A AND 種別=1' ORDER BY 番号", 0},
        {"select 番号 from [物件] where 番号 IN (SELECT 番号 FROM 一覧) AND 築 LIKE '20*'", 0},
        {"SELECT * FROM 物件 WHERE DateDiff('m',Format(IIF(築 is null, '1900/01', 築),'YYYY/MM'),Now) < 24", 0},
        {"一覧", 0},
        {"SELECT * FROM 物件　WHERE 番号=3", 0},
        {"SELECT * FROM 物件 WHERE (番号=3 ORDER BY 番号", jet::errors::QuerySyntax},
        {"SELECT * FROM B_物件 WHERE 番号=3", jet::errors::NoSuchTable},
        {"SELECT * FROM 物件 WHERE 種別=1", jet::errors::TooFewParameters},
        {"SELECT * FROM 物件 WHERE 番号 IN (SELECT 物件番号 FROM Q_物件緯度経度)", jet::errors::NoSuchTable},
        {"missing", jet::errors::NoSuchTable},
        {"DELETE FROM 物件", jet::errors::InvalidOperation},
        {"SELECT * FROM 物件; DELETE FROM 物件", jet::errors::TextAfterStatement},
    };
    // For each case, opening a recordset and CheckQuery must give the same error number, 0 when
    // the query opens; the expected numbers pin both paths down.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.sql);
        long opened = 0;
        try {
            // Closed right away: opening is enough to learn whether the query is accepted, and no
            // rows are read.
            db->OpenRecordset(c.sql)->Close();
        } catch (const vb::VbError& e) {
            opened = e.Number();
        }
        EXPECT_EQ(opened, c.error);
        // ErrorOf yields the raised error number, and 0 when the call returns normally, as the 0
        // cases expect.
        EXPECT_EQ(vb::ErrorOf([&] { db->CheckQuery(c.sql); }), c.error);
    }
    // The DELETE case was refused by both paths, so the one row is still there.
    EXPECT_EQ(column("SELECT 番号 FROM 物件"), std::vector<vb::Variant>{vb::Variant(std::int32_t{3})});
}

// A query may name a table made later from another one: checked against that table's layout, with
// nothing left behind in the database, while its own faults are still found.
TEST_F(JetFixture, CheckQueryReadsAStandInAsTheLayoutOfItsTable) {
    db->Execute("CREATE TABLE 顧客 (番号 LONG, 種別 SHORT)");
    // Each pair names the table a query may use and the existing table whose layout it borrows:
    // here both borrow 顧客.
    const std::vector<jet::Database::StandIn> later = {{"顧客1", "顧客"}, {"顧客12", "顧客"}};
    struct Case {
        const char* sql;
        long error;
    };
    const Case cases[] = {
        {"SELECT * FROM 顧客1 WHERE 種別=0", 0},
        {"SELECT a.番号 FROM 顧客 AS a LEFT JOIN [顧客12] ON a.番号=[顧客12].番号 WHERE 顧客12.種別 IS NULL", 0},
        {"SELECT * FROM 顧客1 WHERE 旧区分=0", jet::errors::TooFewParameters},
        {"SELECT * FROM 顧客2 WHERE 種別=0", jet::errors::NoSuchTable},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.sql);
        EXPECT_EQ(vb::ErrorOf([&] { db->CheckQuery(c.sql, later); }), c.error);
    }
    // Without the stand-ins the tables are missing: each check left none of them behind.
    EXPECT_EQ(vb::ErrorOf([&] { db->CheckQuery("SELECT * FROM 顧客1"); }), jet::errors::NoSuchTable);
    // Creating 顧客12 succeeds only because none of the checks above left a table of that name
    // behind.
    EXPECT_EQ(vb::ErrorOf([&] { db->Execute("CREATE TABLE 顧客12 (番号 LONG)"); }), 0);
    // A stand-in whose layout is missing refuses the check.
    EXPECT_EQ(vb::ErrorOf([&] { db->CheckQuery("SELECT * FROM 顧客3", {{"顧客3", "業者"}}); }), jet::errors::NoSuchTable);
}

// Each case either evaluates to its value or is refused as QueryTooComplex, both when read and
// when written. The passing cases are depths real queries use, and the failing ones sit far past
// them. Sixty nested Abs calls are refused where sixty plain parentheses pass, so function calls
// count for more than grouping.
TEST_F(JetFixture, DeepNestingIsTooComplexUpToALimitThatRealQueriesStayBelow) {
    db->Execute("CREATE TABLE t (a LONG, s TEXT(10))");
    db->Execute("INSERT INTO t (a, s) VALUES (7, 'x')");
    // Example: nested(2, "Abs(", "a") gives "Abs(Abs(a))"; each level adds one opener and one ")".
    const auto nested = [](int depth, const std::string& open, const std::string& inner) {
        std::string sql;
        for (int i = 0; i < depth; ++i) sql += open;
        sql += inner;
        for (int i = 0; i < depth; ++i) sql += ")";
        return sql;
    };
    // Example: joined(3) gives "s & s & s". With s = 'x', Len of joined(250) is 250.
    const auto joined = [](int operands) {
        std::string sql = "s";
        for (int i = 1; i < operands; ++i) sql += " & s";
        return sql;
    };
    // An empty `value` marks a case that must be refused.
    const struct {
        std::string expression;
        std::string value;  // empty: too complex
    } cases[] = {
        {nested(60, "(", "a + 1"), "8"},
        {nested(20, "Abs(", "a"), "7"},
        {"Len(" + joined(250) + ")", "250"},
        {nested(20, "(", "Len(" + joined(150) + ")"), "150"},
        {nested(30000, "(", "a"), ""},
        {nested(10000, "Abs(", "a"), ""},
        {nested(60, "Abs(", "a"), ""},
        {joined(100000), ""},
    };
    for (const auto& c : cases) {
        // The whole expression can run to hundreds of thousands of characters, so the trace shows
        // only its start.
        SCOPED_TRACE(c.expression.substr(0, 40));
        const std::string sql = "SELECT " + c.expression + " AS v FROM t";
        if (c.value.empty()) {
            // A refused expression must fail both when opened for reading and inside an UPDATE.
            EXPECT_EQ(ErrorOf([&] { db->OpenRecordset(sql); }), jet::errors::QueryTooComplex);
            EXPECT_EQ(ErrorOf([&] { db->Execute("UPDATE t SET s = Left(" + c.expression + ", 10)"); }),
                      jet::errors::QueryTooComplex);
        } else {
            // A passing case is compared as text, so "8" checks the sum 7 + 1 after sixty levels
            // of parentheses.
            EXPECT_EQ(scalar(sql).toString(), c.value);
        }
    }
}

// Without dbFailOnError, a row the unique index refuses is skipped and the statement still
// succeeds. With dbFailOnError the same statement raises DuplicateKey.
TEST_F(JetFixture, WithoutFailOnErrorRowsThatCannotBeWrittenArePassedOver) {
    db->Execute("CREATE TABLE t (a LONG, CONSTRAINT ua UNIQUE (a))");
    db->Execute("INSERT INTO t (a) VALUES (1)");
    db->Execute("INSERT INTO t (a) VALUES (2)");
    // Setting both rows to 1 conflicts on the row holding 2 under constraint ua; only the row
    // already holding 1 is written.
    db->Execute("UPDATE t SET a = 1");
    EXPECT_EQ(db->RecordsAffected(), 1);  // the row already holding 1
    EXPECT_EQ(ErrorOf([&] { db->Execute("UPDATE t SET a = 1", jet::dbFailOnError); }), jet::errors::DuplicateKey);
    // After both statements the values are still 1 and 2: the refused row was never changed, and
    // the failing statement left no partial change.
    EXPECT_EQ(column("SELECT a FROM t ORDER BY a"), (std::vector<vb::Variant>{vb::Variant(std::int32_t{1}), vb::Variant(std::int32_t{2})}));
}

}  // namespace
}  // namespace jettest
