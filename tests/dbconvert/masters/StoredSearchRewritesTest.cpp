// The worked examples of the saved-search rewrite, the phrase utilities and the query builder:
// one table, each case an operation, the text it is given and the text it must give back.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <set>
#include <string>
#include <vector>

#include "BuildingAge.h"
#include "CoreFixture.h"
#include "dbconvert/masters/cB13DbConvertCore.h"
#include "dbconvert/masters/cFieldRule.h"
#include "dbconvert/masters/cSQLEstBuilder.h"
#include "dbconvert/masters/cSQLUtilities.h"
#include "platform/jet/Recordset.h"
#include "platform/regexp/RegExp.h"
#include "platform/vb/Strings.h"

namespace {

// The rewrites without an old database: it is taken to hold every table and saved query a search
// names.
class Rewrites : public cB13DbConvertCore {
public:
    static bool EveryTable(std::string_view) { return true; }
    static std::string BukkenSearchQueryFix(const std::string& sql) { return cB13DbConvertCore::BukkenSearchQueryFix(sql, EveryTable); }
    static std::string BukkenSearchQueryFixWithReason(const std::string& sql, std::string& failure) {
        return cB13DbConvertCore::BukkenSearchQueryFixWithReason(sql, failure, EveryTable);
    }
    static std::string CustSearchQueryFix(const std::string& sql) { return cB13DbConvertCore::CustSearchQueryFix(sql, EveryTable); }
    using cB13DbConvertCore::BusTohoQueryFix;
    using cB13DbConvertCore::ChikunensuQueryFix;
    using cB13DbConvertCore::ClassPatternGet;
    using cB13DbConvertCore::CustChikuSearchQueryFix;
    using cB13DbConvertCore::CustRimawariSearchQueryFix;
    using cB13DbConvertCore::ExistsQueryFix;
    using cB13DbConvertCore::PhotoSearchQueryFix;
};

using Op = std::function<std::string(const std::string&)>;

struct Golden {
    const char* name;
    Op op;
    std::string input;
    std::string expected;
};

void PrintTo(const Golden& c, std::ostream* os) { *os << c.name; }

// The building-age literals as the old installation wrote them.
const std::string NegativeAge =
    "DateDiff('m',Format(IIF(西暦築年月 is null or 西暦築年月 = '' , '1900/01', IIF(len(西暦築年月) <> 7 ,'1900/01' "
    ",IIF(right(西暦築年月, 2) = '00', left(西暦築年月, 4) & '/01' , 西暦築年月))),'YYYY/MM'),Now) < 0";
const std::string AgeBelow =
    "DATEDIFF('m',FORMAT(IIF(西暦築年月 IS NULL OR 西暦築年月 = '' , '1900/01', IIF(LEN(西暦築年月) <> 7 ,'1900/01' "
    ",IIF(RIGHT(西暦築年月, 2) = '00', LEFT(西暦築年月, 4) & '/01' , 西暦築年月))),'YYYY/MM'),Now) < ";
const std::string AgeAtMost =
    "DATEDIFF('m',FORMAT(IIF(西暦築年月 IS NULL OR 西暦築年月 = '' , '1900/01', IIF(LEN(西暦築年月) <> 7 ,'1900/01' "
    ",IIF(RIGHT(西暦築年月, 2) = '00', LEFT(西暦築年月, 4) & '/01' , 西暦築年月))),'YYYY/MM'),Now) <= ";
const std::string OldBuildingDate =
    "AND ((築年月min<='2005/04' AND 築年月max>='2005/04' AND 築年月min is Not NULL AND 築年月min <>'' AND 築年月max is "
    "Not NULL AND 築年月max <>'') OR (築年月min<='2005/04' AND 築年月min is Not NULL AND 築年月max='' OR 築年月max is "
    "NULL) OR (築年月max>='2005/04' AND 築年月max is Not NULL AND 築年月min='' OR 築年月min is NULL))";

// A customer search's WHERE part through the yield and building-date steps.
std::string CustomerWhere(const std::string& where) {
    regexp::RegExp re;
    re.Global(true);
    re.IgnoreCase(true);
    std::string w = where;
    Rewrites::CustRimawariSearchQueryFix(re, w);
    Rewrites::CustChikuSearchQueryFix(re, w);
    return w;
}

Op Rebuild(std::int32_t kind, std::int32_t pattern, bool distinct) {
    return [=](const std::string& query) {
        cSQLUtilities u;
        u.Syubetu(kind);
        u.ClassPattern(pattern);
        return u.RebuildClass(query, distinct);
    };
}

Op ChangeTable(std::int32_t pattern) {
    return [=](const std::string& query) {
        cSQLUtilities u;
        u.ClassPattern(pattern);
        return u.ChangeTableFromClass(query, false);
    };
}

// A builder with kind and class pattern, the input given to one of its parts.
Op Built(std::int32_t kind, std::int32_t pattern, void (cSQLEstBuilder::*part)(std::string_view), bool mergeSort,
         bool distinct) {
    return [=](const std::string& input) {
        cSQLEstBuilder b;
        b.Syubetu(kind);
        b.ClassPattern(pattern);
        (b.*part)(input);
        return b.Build(mergeSort, distinct, "");
    };
}

std::string Number(std::int32_t n) { return std::to_string(n); }

const std::vector<Golden>& Cases() {
    static const std::vector<Golden> cases = {
        // Customer searches.
        {"CustomerYieldRange", &Rewrites::CustSearchQueryFix,
         "SELECT * FROM 顧客マスタ WHERE 利回りmin>=5 AND 利回りmax<=8 ORDER BY 顧客番号",
         "SELECT * FROM 顧客マスタ WHERE ((利回りmin>0 AND 利回りmax>0 AND 利回りmin<=8 AND 利回りmax>=5) OR (利回りmin>0 "
         "AND 利回りmax=0 AND 利回りmin<=8) OR (利回りmin=0 AND 利回りmax>0 AND 利回りmax>=5)) ORDER BY 顧客番号"},
        {"CustomerYieldRangeWithItsBoundsTurnedRound", &Rewrites::CustSearchQueryFix,
         "SELECT * FROM 顧客マスタ WHERE 5<=利回りmin AND 8>=利回りmax ORDER BY 顧客番号",
         "SELECT * FROM 顧客マスタ WHERE ((利回りmin>0 AND 利回りmax>0 AND 利回りmin<=8 AND 利回りmax>=5) OR (利回りmin>0 "
         "AND 利回りmax=0 AND 利回りmin<=8) OR (利回りmin=0 AND 利回りmax>0 AND 利回りmax>=5)) ORDER BY 顧客番号"},
        // A bound the yield reader cannot read beside one it can: the search is kept whole.
        {"CustomerYieldBoundBesideAnotherTestOfTheYield", &Rewrites::CustSearchQueryFix,
         "SELECT * FROM 顧客マスタ WHERE 利回りmin>=5 AND 利回りmax>9 ORDER BY 顧客番号",
         "SELECT * FROM 顧客マスタ WHERE 利回りmin>=5 AND 利回りmax>9 ORDER BY 顧客番号"},
        {"CustomerYieldLowerBound", CustomerWhere, " WHERE 利回りmin >= 6",
         " WHERE ((利回りmin>0 AND 利回りmax>0 AND 利回りmax>=6) OR (利回りmin>0 AND 利回りmax=0) OR (利回りmin=0 AND "
         "利回りmax>0 AND 利回りmax>=6))"},
        {"CustomerYieldUpperBound", CustomerWhere, " WHERE 利回りmax<=9",
         " WHERE ((利回りmin>0 AND 利回りmax>0 AND 利回りmin<=9) OR (利回りmin>0 AND 利回りmax=0 AND 利回りmin<=9) OR "
         "(利回りmin=0 AND 利回りmax>0))"},
        {"CustomerBuildingDate", CustomerWhere, OldBuildingDate,
         "AND ((築年月min<='2005/04' AND 築年月max>='2005/04') OR (築年月min<='2005/04' AND 築年月min<>'' AND "
         "築年月max='') OR (築年月max>='2005/04' AND 築年月max<>'' AND 築年月min=''))"},
        {"CustomerWithoutWhere", &Rewrites::CustSearchQueryFix, "SELECT * FROM 顧客マスタ ORDER BY 顧客番号",
         "SELECT * FROM 顧客マスタ ORDER BY 顧客番号"},

        // Property search phrases.
        {"BuildingAgeLimit36", &Rewrites::ChikunensuQueryFix, "WHERE 種別=1 AND " + AgeBelow + "36 AND 物件分類=0",
         "WHERE 種別=1 AND " + AgeAtMost + "36 AND 物件分類=0"},
        {"BuildingAgeLimit12", &Rewrites::ChikunensuQueryFix, "WHERE " + AgeBelow + "12 AND 物件分類=0",
         "WHERE " + AgeBelow + "12 AND 物件分類=0"},
        {"NegativeBuildingAge", &Rewrites::ChikunensuQueryFix, "WHERE 種別=1 AND " + NegativeAge + " AND 物件分類=0",
         "WHERE 種別=1 AND 物件分類=0"},
        {"ImagesPositive", &Rewrites::PhotoSearchQueryFix,
         "WHERE 物件分類=0 AND (物件番号 IN ((SELECT 画像マスタ.物件番号 FROM 画像マスタ WHERE 種類=2 AND 表示順=1 AND "
         "画像マスタ.画像公開 = 1)) OR 物件番号 IN ((SELECT 画像マスタ.物件番号 FROM 画像マスタ WHERE 種類=1 AND 表示順=2 "
         "AND 画像マスタ.画像公開 = 1)))",
         // Each picture where it stands: one of two pictures is not both of them.
         "WHERE 物件分類=0 AND ((画像有無コード LIKE '####1########################' AND (画像公開方式=2 OR 画像公開方式=3)) OR "
         "(画像有無コード LIKE '##1##########################' AND (画像公開方式=2 OR 画像公開方式=3)))"},
        {"ImagesNegative", &Rewrites::PhotoSearchQueryFix,
         "WHERE 物件分類=0 AND (物件番号 Not IN ((SELECT 画像マスタ.物件番号 FROM 画像マスタ WHERE 種類=3 AND 表示順=1)))",
         "WHERE 物件分類=0 AND 画像有無コード LIKE '###0#########################'"},
        {"MapPublication", [](const std::string& p) { return Rewrites::ExistsQueryFix(p, 0); },
         "WHERE 物件分類=0 AND 物件番号 IN ((SELECT Q_物件緯度経度.物件番号 FROM Q_物件緯度経度 WHERE GoogleMap公開=True ))",
         "WHERE 物件分類=0 AND (EXISTS (SELECT * FROM 緯度経度マスタ WHERE 緯度経度マスタ.物件ID=B_取扱物件.物件番号 AND "
         "GoogleMap公開=TRUE))"},
        {"NoPriceHistory", [](const std::string& p) { return Rewrites::ExistsQueryFix(p, 0); },
         "WHERE 物件分類=0 AND 物件番号 IN ((SELECT Q_価格履歴.物件番号 FROM Q_価格履歴 WHERE 物件No IS NULL))",
         "WHERE 物件分類=0 AND (NOT EXISTS (SELECT * FROM 価格履歴マスタ WHERE 価格履歴マスタ.物件No=B_取扱物件.物件番号))"},
        {"BusAndWalking", &Rewrites::BusTohoQueryFix, "WHERE バス<=0 AND 徒歩<=10 AND 徒歩>-1",
         "WHERE (バス<=0 OR バス IS NULL) AND 徒歩<=10 AND 徒歩 IS NOT NULL"},
        {"ClassPatternNamed", [](const std::string& p) { return Number(Rewrites::ClassPatternGet(p)); }, "WHERE 物件分類=2", "2"},
        {"ClassPatternNotCurrent", [](const std::string& p) { return Number(Rewrites::ClassPatternGet(p)); },
         "WHERE 物件分類 <>0", "4"},
        {"ClassPatternNone", [](const std::string& p) { return Number(Rewrites::ClassPatternGet(p)); }, "WHERE 種別=1", "5"},
        {"ClassPatternEmpty", [](const std::string& p) { return Number(Rewrites::ClassPatternGet(p)); }, "", "-1"},
        {"CompletePropertySearch", &Rewrites::BukkenSearchQueryFix,
         "SELECT * FROM B_物件 WHERE 物件分類=0 AND 種別=1 ORDER BY 物件番号",
         "SELECT 物件番号,物件分類 FROM B_取扱物件 WHERE 種別=1"},

        // Phrase utilities.
        {"SearchTokenGroupBy",
         [](const std::string& t) { return Number(cSQLUtilities::SearchToken(t, {"WHERE", "GROUP BY"})); },
         "SELECT * FROM B_取扱物件 GROUP BY 種別", "22"},
        {"SearchTokenWhereWins",
         [](const std::string& t) { return Number(cSQLUtilities::SearchToken(t, {"WHERE", "GROUP BY"})); },
         "SELECT * FROM x GROUP BY a HAVING a IN ((SELECT a FROM y WHERE b=1))", "58"},
        {"WherePhrase", &cSQLUtilities::GetWherePhrase, "SELECT 物件番号 FROM B_物件 WHERE 種別=1 ORDER BY 物件番号",
         "WHERE 種別=1"},
        {"WherePhraseGroupBy", &cSQLUtilities::GetWherePhrase, "SELECT 種別 FROM B_物件 GROUP BY 種別 ORDER BY 種別",
         "GROUP BY 種別"},
        {"WherePhraseNone", &cSQLUtilities::GetWherePhrase, "SELECT 種別 FROM B_物件 ORDER BY 種別", ""},
        // Positions count characters, also after a quoted text of several bytes a character.
        {"WherePhraseAfterJapaneseText", &cSQLUtilities::GetWherePhrase,
         "SELECT * FROM B_物件 WHERE 物件名<>'東京' AND 物件分類=0 ORDER BY 価格", "WHERE 物件名<>'東京' AND 物件分類=0"},
        // Keywords inside quoted texts are the texts' own.
        {"WherePhraseWithQuotedKeywords", &cSQLUtilities::GetWherePhrase,
         "SELECT * FROM B_物件 WHERE 特色 LIKE '*Order By*' OR 名称=\"a WHERE b\" ORDER BY 物件番号",
         "WHERE 特色 LIKE '*Order By*' OR 名称=\"a WHERE b\""},
        {"HasTokenOnlyInSubQuery", [](const std::string& t) { return Number(cSQLUtilities::HasToken(t, "AND")); },
         "SELECT * FROM B_取扱物件 WHERE 物件番号 IN ((SELECT 物件番号 FROM 棟物件 WHERE 棟No=1 AND 階=2))", "0"},
        {"HasTokenFirstWhere", [](const std::string& t) { return Number(cSQLUtilities::HasToken(t, "WHERE")); },
         "SELECT * FROM B_取扱物件 WHERE 物件番号 IN ((SELECT 物件番号 FROM 棟物件 WHERE 棟No=1))", "22"},
        {"RebuildFreshObject", Rebuild(0, 0, false), "SELECT 物件番号 FROM B_取扱物件",
         "SELECT 物件番号 FROM B_取扱物件 WHERE 種別=0"},
        {"RebuildKindAndClass", Rebuild(2, 1, false), "SELECT 物件番号 FROM B_取扱物件 WHERE 価格>100",
         "SELECT 物件番号 FROM B_不要物件 WHERE 価格>100 AND 種別=2 AND 物件分類=1"},
        {"RebuildAllUnionAll", Rebuild(5, 5, false), "SELECT 物件番号 FROM B_取扱物件 WHERE 物件分類=0 ORDER BY 物件番号",
         "SELECT 物件番号 FROM B_取扱物件 UNION ALL SELECT 物件番号 FROM B_不要物件"},
        {"RebuildAllUnion", Rebuild(5, 5, true), "SELECT 物件番号 FROM B_取扱物件 WHERE 物件分類=0 ORDER BY 物件番号",
         "SELECT 物件番号 FROM B_取扱物件 UNION SELECT 物件番号 FROM B_不要物件"},
        {"RemoveConditionWithItsKeyword", Rebuild(5, 0, false), "SELECT 物件番号 FROM B_取扱物件 WHERE 物件分類=1 AND 価格>100",
         "SELECT 物件番号 FROM B_取扱物件 WHERE 価格>100"},
        // A field whose name only ends in 種別 is another field: its condition stays.
        {"RemoveConditionOnTheFieldItself", Rebuild(1, 0, false),
         "SELECT 物件番号 FROM B_取扱物件 WHERE 物件種別=3 AND 種別=2",
         "SELECT 物件番号 FROM B_取扱物件 WHERE 物件種別=3 AND 種別=1"},
        {"KindNeedsTheBlank", [](const std::string& t) { return Number(cSQLUtilities::GetSyubetuValueQuery(t)); },
         "WHERE 物件種別=3", "5"},
        {"KindBlankBeforeEquals", [](const std::string& t) { return Number(cSQLUtilities::GetSyubetuValueQuery(t)); },
         "WHERE 種別 =2", "2"},
        {"KindOneDigit", [](const std::string& t) { return Number(cSQLUtilities::GetSyubetuValueQuery(t)); },
         "WHERE 種別=12", "1"},
        {"KindEmpty", [](const std::string& t) { return Number(cSQLUtilities::GetSyubetuValueQuery(t)); }, "", "-1"},
        {"ClassOfClosedTable", [](const std::string& t) { return Number(cSQLUtilities::GetClassValueQuery(t)); },
         "SELECT * FROM B_不要物件", "4"},
        {"ClassOfUnion", [](const std::string& t) { return Number(cSQLUtilities::GetClassValueQuery(t)); },
         "SELECT a FROM B_取扱物件 UNION SELECT a FROM B_不要物件", "5"},
        {"JoinSortDefaults", [](const std::string& t) { return cSQLUtilities::JoinSortOrder(t, "DESC", "物件番号"); }, "",
         "物件番号 DESC"},
        {"JoinSortFields", [](const std::string& t) { return cSQLUtilities::JoinSortOrder(t, "ASC", "物件番号"); },
         "価格,物件番号", "価格 ASC,物件番号 ASC"},
        {"MergeSort", [](const std::string& q) { return cSQLUtilities::MergeSortOrder(q, "価格", "ASC", "物件番号"); },
         "SELECT * FROM B_取扱物件", "SELECT * FROM B_取扱物件 ORDER BY 価格 ASC,物件番号 ASC"},
        {"SplitSortDirection",
         [](const std::string& t) {
             std::string fields, direction;
             cSQLUtilities::SplitSortOrder(t, fields, direction);
             return fields + "|" + direction;
         },
         "ORDER BY 価格 DESC,物件番号 ASC", "価格,物件番号|ASC"},
        {"UnionPhrases", [](const std::string& t) { return vb::Join(cSQLUtilities::GetUnionPhrase(t), "|"); },
         "SELECT a FROM x UNION ALL SELECT a FROM y", "SELECT a FROM x|SELECT a FROM y"},
        {"MergeWithoutSecondFrom",
         [](const std::string& w) { return cSQLUtilities::MergeQuery("SELECT a", "FROM x", w, "", "SELECT a", "", false); },
         "WHERE a=1", "SELECT a FROM x WHERE a=1"},
        {"ChangeTableClassSeven", ChangeTable(7), "SELECT * FROM B_取扱物件", "SELECT * FROM B_不要物件"},

        // The query builder.
        {"BuilderJoinsNamedFields", Built(5, 0, &cSQLEstBuilder::SelectParts, false, false), "物件番号,元付業者名,オーナー名",
         "SELECT 物件番号,元付業者名,オーナー名 FROM (B_取扱物件 LEFT JOIN Q_元付業者 ON "
         "B_取扱物件.元付業者No=Q_元付業者.元付業者番号) LEFT JOIN Q_オーナー ON B_取扱物件.オーナーNo=Q_オーナー.オーナー番号"},
        {"BuilderClosedClass", Built(5, 1, &cSQLEstBuilder::WhereParts, false, false), "WHERE 物件分類=1 AND 元付業者No=3",
         "SELECT 物件番号,物件分類 FROM B_不要物件 LEFT JOIN Q_元付業者 ON B_不要物件.元付業者No=Q_元付業者.元付業者番号 "
         "WHERE 元付業者No=3 AND 物件分類=1"},
        {"BuilderGroupByUnion", Built(1, 5, &cSQLEstBuilder::WhereParts, false, true), "物件分類=0 GROUP BY 物件番号",
         "SELECT 物件番号,物件分類 FROM B_取扱物件 WHERE 種別=1 GROUP BY 物件番号 UNION SELECT 物件番号,物件分類 FROM "
         "B_不要物件 WHERE 種別=1 GROUP BY 物件番号"},
        {"BuilderMergedSort", Built(5, 0, &cSQLEstBuilder::SortParts, true, false), "ORDER BY 価格",
         "SELECT 物件番号,物件分類 FROM B_取扱物件 ORDER BY 価格 ASC,物件番号 ASC"},
        {"BuilderSortWithoutMerge", Built(5, 0, &cSQLEstBuilder::SortParts, false, false), "ORDER BY 元付業者名",
         "SELECT 物件番号,物件分類 FROM B_取扱物件"},
        {"BuilderFresh", Built(0, 0, &cSQLEstBuilder::WhereParts, false, false), "",
         "SELECT 物件番号,物件分類 FROM B_取扱物件 WHERE 種別=0"},
    };
    return cases;
}

// The new yield conditions, as the three old forms become them.
std::string YieldRange(const std::string& low, const std::string& high) {
    return "((利回りmin>0 AND 利回りmax>0 AND 利回りmin<=" + high + " AND 利回りmax>=" + low +
           ") OR (利回りmin>0 AND 利回りmax=0 AND 利回りmin<=" + high + ") OR (利回りmin=0 AND 利回りmax>0 AND 利回りmax>=" +
           low + "))";
}
std::string YieldTo(const std::string& high) {
    return "((利回りmin>0 AND 利回りmax>0 AND 利回りmin<=" + high + ") OR (利回りmin>0 AND 利回りmax=0 AND 利回りmin<=" + high +
           ") OR (利回りmin=0 AND 利回りmax>0))";
}
std::string YieldFrom(const std::string& low) {
    return "((利回りmin>0 AND 利回りmax>0 AND 利回りmax>=" + low + ") OR (利回りmin>0 AND 利回りmax=0) OR (利回りmin=0 AND "
           "利回りmax>0 AND 利回りmax>=" + low + "))";
}

const std::string MapPublished =
    "物件番号 IN ((SELECT Q_物件緯度経度.物件番号 FROM Q_物件緯度経度 WHERE GoogleMap公開=True ))";

const std::vector<Golden>& EdgeCases() {
    static const std::vector<Golden> cases = {
        {"CustomerWithoutWhereOrOrder", &Rewrites::CustSearchQueryFix, "SELECT * FROM 顧客マスタ", "SELECT * FROM 顧客マスタ"},
        {"CustomerNullSearch", &Rewrites::CustSearchQueryFix, "", ""},
        // Every yield form is rewritten wherever it stands, a range before either of its bounds.
        {"CustomerEveryYieldForm", CustomerWhere,
         " WHERE 利回りmin>=5 AND 利回りmax<=8 OR 利回りmin>=3 AND 利回りmax<=4 OR 利回りmax  <= 9",
         " WHERE " + YieldRange("5", "8") + " OR " + YieldRange("3", "4") + " OR " + YieldTo("9")},
        {"CustomerYieldAnyCaseAndBlanks", CustomerWhere, " WHERE 利回りMIN >= 5 AND 利回りMAX<= 8",
         " WHERE " + YieldRange("5", "8")},
        // The bounds bracketed, qualified or in any case, wherever they stand, by the same reader.
        {"CustomerYieldBracketed", CustomerWhere, " WHERE [利回りmin]>=5 AND 利回りmax<=8", " WHERE " + YieldRange("5", "8")},
        {"CustomerYieldQualifiedApart", CustomerWhere, " WHERE 顧客マスタ.[利回りMIN] >= 5 AND 顧客種別<>1 AND [顧客マスタ].利回りmax<=8",
         " WHERE " + YieldRange("5", "8") + " AND 顧客種別<>1"},
        {"CustomerYieldUnderOr", CustomerWhere, " WHERE 顧客種別=0 OR (利回りmax <= 9 AND [利回りmin]>=2)",
         " WHERE 顧客種別=0 OR " + YieldRange("2", "9")},
        {"CustomerYieldWithDecimals", CustomerWhere, " WHERE 利回りmin>=5.5 AND 利回りmax<=8.25",
         " WHERE " + YieldRange("5.5", "8.25")},
        {"CustomerLowerBoundWithDecimals", CustomerWhere, " WHERE 顧客種別=0 AND 利回りmin >= 6.75",
         " WHERE 顧客種別=0 AND " + YieldFrom("6.75")},
        // The ORDER BY of a sub-query is the sub-query's: the yield bound after it is the search's own.
        {"CustomerSubQuerySortedBeforeAYieldBound", &Rewrites::CustSearchQueryFix,
         "SELECT * FROM 顧客マスタ WHERE 顧客番号 IN (SELECT TOP 5 顧客番号 FROM 送信済みリスト ORDER BY 物件番号 DESC) AND 利回りmin>=5 "
         "ORDER BY 顧客番号",
         "SELECT * FROM 顧客マスタ WHERE 顧客番号 IN (SELECT TOP 5 顧客番号 FROM 送信済みリスト ORDER BY 物件番号 DESC) AND " +
             YieldFrom("5") + " ORDER BY 顧客番号"},
        // Line breaks of the WHERE part and the ORDER BY tail become blanks; the head keeps its own.
        {"CustomerLineBreaks", &Rewrites::CustSearchQueryFix,
         "SELECT *\r\nFROM 顧客マスタ\r\nWHERE 顧客種別=0\nAND 利回りmin>=5\r\nORDER BY 顧客番号",
         "SELECT *\r\nFROM 顧客マスタ WHERE 顧客種別=0 AND " + YieldFrom("5") + " ORDER BY 顧客番号"},
        {"PropertyOnNewTable", &Rewrites::BukkenSearchQueryFix, "SELECT * FROM B_取扱物件 WHERE 種別=1",
         "SELECT * FROM B_取扱物件 WHERE 種別=1"},
        {"PropertyNullSearch", &Rewrites::BukkenSearchQueryFix, "", ""},
        // Without conditions the old search found every class, so both tables are searched.
        {"PropertyWithoutConditions", &Rewrites::BukkenSearchQueryFix, "SELECT * FROM B_物件 ORDER BY 物件番号",
         "SELECT 物件番号,物件分類 FROM B_取扱物件 UNION ALL SELECT 物件番号,物件分類 FROM B_不要物件"},
        {"PropertyKeepsConditionOnLongerName", &Rewrites::BukkenSearchQueryFix,
         "SELECT * FROM B_物件 WHERE バス停種別='市営' AND 種別=1 AND 物件分類=3",
         "SELECT 物件番号,物件分類 FROM B_不要物件 WHERE バス停種別='市営' AND 種別=1 AND 物件分類=3"},
        {"PropertyTwoLines", &Rewrites::BukkenSearchQueryFix, "SELECT *\r\nFROM B_物件\r\nWHERE 種別=2\r\nORDER BY 価格",
         "SELECT 物件番号,物件分類 FROM B_取扱物件 WHERE 種別=2 UNION ALL SELECT 物件番号,物件分類 FROM B_不要物件 WHERE 種別=2"},
        {"AgeLimitBeforeOr", &Rewrites::ChikunensuQueryFix, "WHERE " + AgeBelow + "24 OR 物件分類=0",
         "WHERE " + AgeAtMost + "24 OR 物件分類=0"},
        {"AgeLimitLast", &Rewrites::ChikunensuQueryFix, "WHERE 種別=1 AND " + AgeBelow + "6",
         "WHERE 種別=1 AND " + AgeAtMost + "6"},
        {"AgeLimitTwelveLast", &Rewrites::ChikunensuQueryFix, "WHERE 種別=1 AND " + AgeBelow + "12",
         "WHERE 種別=1 AND " + AgeBelow + "12"},
        // The limit is the term's whole number, whatever follows it.
        {"AgeLimitTwelveInParentheses", &Rewrites::ChikunensuQueryFix, "WHERE (" + AgeBelow + "12) AND 種別=1",
         "WHERE (" + AgeBelow + "12) AND 種別=1"},
        {"AgeLimitInMixedCase", &Rewrites::ChikunensuQueryFix,
         "WHERE " + NegativeAge.substr(0, NegativeAge.size() - 1) + "36", "WHERE " + AgeAtMost + "36"},
        {"NegativeAgeFirst", &Rewrites::ChikunensuQueryFix, "WHERE " + NegativeAge + " AND 種別=1", "WHERE 種別=1"},
        {"NegativeAgeLast", &Rewrites::ChikunensuQueryFix, "WHERE 種別=1 AND " + NegativeAge, "WHERE 種別=1"},
        {"NegativeAgeAlone", &Rewrites::ChikunensuQueryFix, "WHERE " + NegativeAge, ""},
        {"ImagePartWithPublicationOnly", &Rewrites::PhotoSearchQueryFix,
         "WHERE (物件番号 IN ((SELECT 物件番号 FROM 画像マスタ WHERE 種類=2 AND 表示順=3)) OR 物件番号 IN ((SELECT 物件番号 "
         "FROM 画像マスタ WHERE 画像マスタ.画像公開 = 0))) AND 種別=1",
         "WHERE (画像有無コード LIKE '######1######################' OR (画像公開方式=1 OR 画像公開方式=3)) AND 種別=1"},
        {"ImageLateOrder", &Rewrites::PhotoSearchQueryFix,
         "WHERE (物件番号 IN ((SELECT 物件番号 FROM 画像マスタ WHERE 種類=1 AND 表示順=25)))",
         "WHERE 画像有無コード LIKE '############################1'"},
        // A display order no integer holds is an order of 21 or more all the same.
        {"ImageOrderBeyondAnyNumber", &Rewrites::PhotoSearchQueryFix,
         "WHERE (物件番号 IN ((SELECT 物件番号 FROM 画像マスタ WHERE 種類=1 AND 表示順=99999999999)))",
         "WHERE 画像有無コード LIKE '############################1'"},
        {"MapEveryOccurrence", [](const std::string& p) { return Rewrites::ExistsQueryFix(p, 0); },
         "WHERE " + MapPublished + " OR 種別=1 AND " + MapPublished,
         "WHERE (EXISTS (SELECT * FROM 緯度経度マスタ WHERE 緯度経度マスタ.物件ID=B_取扱物件.物件番号 AND GoogleMap公開=TRUE)) "
         "OR 種別=1 AND (EXISTS (SELECT * FROM 緯度経度マスタ WHERE 緯度経度マスタ.物件ID=B_取扱物件.物件番号 AND "
         "GoogleMap公開=TRUE))"},
        {"PriceHistoryHead", [](const std::string& p) { return Rewrites::ExistsQueryFix(p, 4); },
         "WHERE 物件分類 <>0 AND 物件番号 IN ((SELECT Q_価格履歴.物件番号 FROM Q_価格履歴 WHERE 物件No IS NOT NULL AND "
         "新価格<旧価格))",
         "WHERE 物件分類 <>0 AND (EXISTS (SELECT * FROM 価格履歴マスタ WHERE 価格履歴マスタ.物件No=B_不要物件.物件番号 AND "
         "新価格<旧価格))"},
        {"BusOfEachRoute", &Rewrites::BusTohoQueryFix, "WHERE バス2<=0 AND 徒歩2<=5 AND 徒歩2>-1 AND バス3<=0",
         "WHERE (バス2<=0 OR バス2 IS NULL) AND 徒歩2<=5 AND 徒歩2 IS NOT NULL AND (バス3<=0 OR バス3 IS NULL)"},
    };
    return cases;
}

class StoredSearchGolden : public ::testing::TestWithParam<Golden> {};

TEST_P(StoredSearchGolden, GivesTheWorkedResult) {
    const Golden& c = GetParam();
    EXPECT_EQ(c.op(c.input), c.expected) << c.input;
}

std::string CaseName(const ::testing::TestParamInfo<Golden>& info) { return info.param.name; }

INSTANTIATE_TEST_SUITE_P(WorkedExamples, StoredSearchGolden, ::testing::ValuesIn(Cases()), CaseName);
INSTANTIATE_TEST_SUITE_P(Edges, StoredSearchGolden, ::testing::ValuesIn(EdgeCases()), CaseName);

// Stored property searches whose kind and class conditions are not all terms of one AND chain: the
// rewrite takes out and sets again only those that are, and searches every kind or both tables
// where needed, so that the search's own conditions do the filtering. `same` marks the searches that
// must find on the new tables exactly what they found on the old one.
struct Shape {
    const char* name;
    std::string where;     // after "SELECT * FROM B_物件 "
    std::string written;   // the stored result; empty: kept as stored
    bool same = true;
};

// The query on both tables with the same condition.
std::string BothTables(const std::string& where) {
    return "SELECT 物件番号,物件分類 FROM B_取扱物件 " + where + " UNION ALL SELECT 物件番号,物件分類 FROM B_不要物件 " +
           vb::Replace(where, "B_取扱物件", "B_不要物件");
}
const std::string Current = "SELECT 物件番号,物件分類 FROM B_取扱物件 ";
const std::string Closed = "SELECT 物件番号,物件分類 FROM B_不要物件 ";
const std::string FullWidthBlank = "\u3000";

const std::vector<Shape>& Shapes() {
    static const std::vector<Shape> shapes = {
        {"KindsUnderOrInAndChain", "WHERE 価格>1000 AND (種別=1 OR 種別=2) AND 物件分類=0",
         Current + "WHERE 価格>1000 AND (種別=1 OR 種別=2)"},
        {"KindsJoinedByOr", "WHERE 種別=1 OR 種別=2", BothTables("WHERE 種別=1 OR 種別=2")},
        {"KindOrClassInGroups", "WHERE (種別=1) OR (物件分類=2)", BothTables("WHERE (種別=1) OR (物件分類=2)")},
        {"NegatedKind", "WHERE NOT 種別=1 AND 物件分類=0", Current + "WHERE NOT 種別=1"},
        {"AndBindsTighterThanOr", "WHERE 種別=1 AND 価格>1 OR 種別=2 AND 価格>5",
         BothTables("WHERE 種別=1 AND 価格>1 OR 種別=2 AND 価格>5")},
        {"OrBeforeAnd", "WHERE 価格>100 OR 種別=1 AND 土地面積>50", BothTables("WHERE 価格>100 OR 種別=1 AND 土地面積>50")},
        {"AgeLimitOrClass", "WHERE " + AgeBelow + "24 OR 物件分類=0", BothTables("WHERE " + AgeAtMost + "24 OR 物件分類=0"), false},
        {"ClassInsideSubQuery", "WHERE 価格>100 AND 物件番号 IN ((SELECT 物件番号 FROM B_物件 WHERE 物件分類=2))",
         BothTables("WHERE 価格>100 AND 物件番号 IN ((SELECT 物件番号 FROM B_取扱物件 WHERE 物件分類=2))")},
        {"SubQueryNotOnTheRow", "WHERE 価格 > (SELECT Avg(価格) FROM B_物件 WHERE 物件分類=0) AND 物件分類=1", ""},
        {"KindInsideQuotedText", "WHERE 物件名 = 'A AND 種別=1' OR 価格>5000",
         BothTables("WHERE 物件名 = 'A AND 種別=1' OR 価格>5000")},
        {"KindNotEqual", "WHERE 種別<>1", BothTables("WHERE 種別<>1")},
        {"KindAtLeast", "WHERE 種別>=3 AND 価格>0", BothTables("WHERE 種別>=3 AND 価格>0")},
        {"ClassAtMost", "WHERE 物件分類<=1 AND 種別=2", BothTables("WHERE 物件分類<=1 AND 種別=2")},
        {"FullWidthBlanks", "WHERE 種別=1" + FullWidthBlank + "AND" + FullWidthBlank + "価格>100",
         BothTables("WHERE 価格>100 AND 種別=1")},
        {"OrderByInQuotedText", "WHERE 特色 LIKE '*order by*' OR 価格>5000 ORDER BY 物件番号",
         BothTables("WHERE 特色 LIKE '*order by*' OR 価格>5000")},
        {"KeywordsInLowerCase", "where 種別=2 and 物件分類<>0 or 価格 between 100 and 200",
         BothTables("WHERE 種別=2 AND 物件分類<>0 OR 価格 between 100 and 200")},
        {"BetweenInAndChain", "WHERE 種別<>2 AND 価格 BETWEEN 100 AND 2000 AND 物件分類=1",
         Closed + "WHERE 種別<>2 AND 価格 BETWEEN 100 AND 2000 AND 物件分類=1"},
        {"KindListAndNegatedClass", "WHERE 種別 IN (1,2) AND NOT 物件分類=1 AND 物件分類 <> 0",
         Closed + "WHERE 種別 IN (1,2) AND NOT 物件分類=1"},
        {"BracketedNameAndQuotedClass", "WHERE [物件名]='x OR 物件分類=2' AND 物件分類=0 AND 種別 = 1",
         Current + "WHERE [物件名]='x OR 物件分類=2' AND 種別=1"},
        {"AndGroupInChain", "WHERE (価格>100 AND (物件分類=0 AND 種別=3))", Current + "WHERE (価格>100) AND 種別=3"},
        {"KindBeyondTheKinds", "WHERE 種別=12 AND 物件分類=0", Current + "WHERE 種別=12"},
        {"ContradictingKinds", "WHERE 種別=1 AND 種別=2", ""},
        // An order no integer holds is a further image: it matches the slot of every further image.
        {"ImageOrderBeyondAnyNumber",
         "WHERE 物件分類=0 AND (物件番号 IN ((SELECT 物件番号 FROM 画像マスタ WHERE 種類=2 AND 表示順=99999999999)))",
         Current + "WHERE 画像有無コード LIKE '############################1'", false},
    };
    return shapes;
}

class StoredSearchShapes : public ::testing::TestWithParam<Shape> {};

TEST_P(StoredSearchShapes, KeepTheirMeaningOrStayAsStored) {
    const Shape& c = GetParam();
    const std::string stored = "SELECT * FROM B_物件 " + c.where;
    std::string failure;
    EXPECT_EQ(Rewrites::BukkenSearchQueryFixWithReason(stored, failure), c.written.empty() ? stored : c.written);
    EXPECT_EQ(failure.empty(), !c.written.empty()) << "[" << failure << "]";
}

INSTANTIATE_TEST_SUITE_P(Shapes, StoredSearchShapes, ::testing::ValuesIn(Shapes()),
                         [](const ::testing::TestParamInfo<Shape>& info) { return std::string(info.param.name); });

// The table is named in any letter case, and so is found and renamed.
TEST(StoredSearchTable, OtherLetterCaseIsRewrittenLikeTheOthers) {
    EXPECT_EQ(Rewrites::BukkenSearchQueryFix("select * from b_物件 where 種別=2 AND 物件分類=0 order by 価格"),
              Current + "WHERE 種別=2");
}

// Whole stored searches as a shop's screens, fixed keys and hand-written rules come: each either
// converted into `written` or, when `written` is empty, kept as stored. `meaning` is a query on the
// old database that finds what the converted form must find; empty when that is what the stored
// search found.
struct Search {
    const char* name;
    std::string stored;
    std::string written;
    std::string meaning = {};
};

const std::string Both(const std::string& where) { return BothTables(where); }
const std::string ImageCode(int position, char mark = '1') {
    std::string mask(29, '#');
    mask[static_cast<std::size_t>(position - 1)] = mark;
    return "画像有無コード LIKE '" + mask + "'";
}
const std::string Published = "(画像公開方式=2 OR 画像公開方式=3)";
// What a current property's first photo, published, means on the old rows: the photo, and a published
// picture of a kind that the new publication mode counts.
const std::string PublishedFirstPhoto =
    "SELECT * FROM B_物件 WHERE 物件分類=0 AND 物件番号 IN (SELECT 物件番号 FROM 画像マスタ WHERE 種類=2 AND 表示順=1) AND 物件番号 "
    "IN (SELECT 物件番号 FROM 画像マスタ WHERE 種類 IN (1,2,5) AND 画像公開=1)";
const std::string AgeBelowLower = vb::LCase(AgeBelow);

const std::vector<Search>& Searches() {
    static const std::vector<Search> searches = {
        // TOP with its order, on one table; not on both, nor without an order.
        {"TopOnCurrentProperties", "SELECT TOP 2 * FROM B_物件 WHERE 物件分類=0 ORDER BY 種別 DESC, 物件番号",
         "SELECT TOP 2 物件番号,物件分類 FROM B_取扱物件 ORDER BY 種別 DESC, 物件番号"},
        {"TopFixedKeyInLowerCase", "select top 1 * from b_物件 where 物件分類<>0 order by b_物件.物件番号 desc",
         "SELECT TOP 1 物件番号,物件分類 FROM B_不要物件 ORDER BY B_不要物件.物件番号 desc"},
        // TOP picks by its sort keys: a Null price (0 now) or date (empty now) sorts where its new value
        // puts it, as the same search on the new data sorts it; a time below 0 (Null now) sorts elsewhere.
        {"TopByAPriceWhoseNullArrivesAsZero", "SELECT TOP 2 * FROM B_物件 WHERE 物件分類=0 ORDER BY 価格 DESC",
         "SELECT TOP 2 物件番号,物件分類 FROM B_取扱物件 ORDER BY 価格 DESC"},
        {"TopByATimeThatArrivesChanged", "SELECT TOP 8 * FROM B_物件 WHERE 物件分類=0 ORDER BY 徒歩 DESC, 物件番号", ""},
        // A time of the property is left to the times step only in the phrases it rewrites: in a sort
        // key's sub-query it is judged, and a time below 0 arrives as Null.
        {"TopByACountTestingATimeOfTheProperty",
         "SELECT TOP 2 * FROM B_物件 WHERE 物件分類 = 0 ORDER BY (SELECT Count(*) FROM 画像マスタ WHERE 画像マスタ.物件番号 = B_物件.物件番号 "
         "AND B_物件.バス < 0) DESC, 物件番号",
         ""},
        {"TopFixedKeyByACountOfRatingsWhileATimeIsNone",
         "select top 1 * from b_物件 where 物件分類<>0 order by (SELECT Count(*) FROM 評価点マスタ WHERE B_物件.バス <= 0) desc, 物件番号", ""},
        {"TopByADateWhoseNullArrivesEmpty", "select top 1 * from b_物件 where 物件分類<>0 order by b_物件.登録日 desc",
         "SELECT TOP 1 物件番号,物件分類 FROM B_不要物件 ORDER BY B_不要物件.登録日 desc"},
        // The class test of another form still holds TOP to one table.
        {"TopWithAQualifiedClass", "SELECT TOP 2 * FROM B_物件 WHERE B_物件.物件分類=0 ORDER BY 物件番号 DESC",
         "SELECT TOP 2 物件番号,物件分類 FROM B_取扱物件 WHERE B_取扱物件.物件分類=0 ORDER BY 物件番号 DESC"},
        {"TopWithAClassList", "SELECT TOP 2 * FROM B_物件 WHERE 物件分類 IN (0) AND 種別<>2 ORDER BY 種別, 物件番号",
         "SELECT TOP 2 物件番号,物件分類 FROM B_取扱物件 WHERE 物件分類 IN (0) AND 種別<>2 ORDER BY 種別, 物件番号"},
        {"TopWithANegatedClass", "SELECT TOP 1 * FROM B_物件 WHERE NOT 物件分類<>0 ORDER BY 物件番号",
         "SELECT TOP 1 物件番号,物件分類 FROM B_取扱物件 WHERE NOT 物件分類<>0 ORDER BY 物件番号"},
        {"TopOnClosedByAClassAboveZero", "SELECT TOP 2 * FROM B_物件 WHERE 物件分類>0 ORDER BY 物件番号",
         "SELECT TOP 2 物件番号,物件分類 FROM B_不要物件 WHERE 物件分類>0 ORDER BY 物件番号"},
        {"TopByColumnNumber", "SELECT TOP 2 物件番号, 種別 FROM B_物件 WHERE 物件分類=0 ORDER BY 2 DESC", ""},
        {"TopOnBothTables", "SELECT TOP 3 * FROM B_物件 ORDER BY 価格", ""},
        {"TopWithoutOrder", "SELECT TOP 3 * FROM B_物件 WHERE 物件分類=0", ""},
        {"TopPercent", "SELECT TOP 50 PERCENT * FROM B_物件 WHERE 物件分類=0 ORDER BY 価格", ""},
        {"Union",
         "SELECT 物件番号, 物件分類 FROM B_物件 WHERE 種別=0 AND 物件分類=0 UNION SELECT 物件番号, 物件分類 FROM B_物件 WHERE "
         "種別=4 AND 物件分類=1",
         ""},
        {"GroupBy", "SELECT 物件番号 FROM B_物件 WHERE 種別=1 GROUP BY 物件番号", ""},
        {"Count", "SELECT Count(*) FROM B_物件 WHERE 種別=1", ""},
        {"JoinedTable", "SELECT B_物件.* FROM B_物件 INNER JOIN 棟物件 ON B_物件.物件番号=棟物件.物件番号 WHERE 種別=1", ""},
        // Another table's search keeps its table; its sub-query reads both new tables.
        {"OtherTableWithPropertySubQuery", "SELECT 物件番号 FROM お勧め一覧 WHERE 物件番号 IN (SELECT 物件番号 FROM B_物件 WHERE 物件分類<>0)",
         "SELECT 物件番号 FROM お勧め一覧 WHERE (物件番号 IN (SELECT 物件番号 FROM B_取扱物件 WHERE 物件分類<>0) OR 物件番号 IN "
         "(SELECT 物件番号 FROM B_不要物件 WHERE 物件分類<>0))"},
        {"OtherTableNotIn", "SELECT 物件番号 FROM お勧め一覧 WHERE ID<>5 AND 物件番号 NOT IN (SELECT 物件番号 FROM B_物件 WHERE 種別=1)",
         "SELECT 物件番号 FROM お勧め一覧 WHERE ID<>5 AND (物件番号 NOT IN (SELECT 物件番号 FROM B_取扱物件 WHERE 種別=1) AND "
         "物件番号 NOT IN (SELECT 物件番号 FROM B_不要物件 WHERE 種別=1))"},
        // The property sub-query's own conditions are judged like any other: a time at its edge.
        {"OtherTableWithATimeInThePropertySubQuery",
         "SELECT 物件番号 FROM お勧め一覧 WHERE 物件番号 IN (SELECT 物件番号 FROM B_物件 WHERE バス<=0)",
         "SELECT 物件番号 FROM お勧め一覧 WHERE (物件番号 IN (SELECT 物件番号 FROM B_取扱物件 WHERE (バス<=0 OR バス IS NULL)) OR 物件番号 IN "
         "(SELECT 物件番号 FROM B_不要物件 WHERE (バス<=0 OR バス IS NULL)))",
         "SELECT 物件番号 FROM お勧め一覧 WHERE 物件番号 IN (SELECT 物件番号 FROM B_物件 WHERE バス<=0 OR バス IS NULL)"},
        {"OtherTableWithAConvertedYieldInThePropertySubQuery",
         "SELECT 物件番号 FROM お勧め一覧 WHERE 物件番号 IN (SELECT 物件番号 FROM B_物件 WHERE 利回り IS NULL)", ""},
        // The building table's numbers arrive with a Null as 0, which IN then tests as 0.
        {"BuildingTableNumberTestedAgainstProperties",
         "SELECT 物件番号 FROM 棟物件 WHERE 物件番号 IN (SELECT 物件番号 FROM B_物件 WHERE 物件分類<>0)",
         "SELECT 物件番号 FROM 棟物件 WHERE (物件番号 IN (SELECT 物件番号 FROM B_取扱物件 WHERE 物件分類<>0) OR 物件番号 IN (SELECT "
         "物件番号 FROM B_不要物件 WHERE 物件分類<>0))"},
        {"OtherTableSubQueryInSubQuery",
         "SELECT 物件番号 FROM 棟物件 WHERE 棟番号 IN (SELECT 棟番号 FROM 棟物件 WHERE 物件番号 IN (SELECT 物件番号 FROM B_物件))", ""},
        // The building age: the limit is the term's whole number, in any letter case.
        {"AgeTwelveBeforeParenthesis", "SELECT * FROM B_物件 WHERE (種別<=2 AND " + AgeBelow + "12) AND 物件分類=0",
         Current + "WHERE (種別<=2 AND " + AgeBelow + "12)"},
        {"AgeTwelveBeforeOr", "SELECT * FROM B_物件 WHERE " + AgeBelow + "12 OR 種別=1 AND 物件分類=0",
         Both("WHERE " + AgeBelow + "12 OR 種別=1 AND 物件分類=0")},
        {"AgeInLowerCase", "select * from B_物件 where 種別=2 and " + AgeBelowLower + "24 and 物件分類=2",
         Closed + "WHERE " + AgeAtMost + "24 AND 種別=2 AND 物件分類=2",
         "SELECT * FROM B_物件 WHERE 種別=2 AND " + AgeAtMost + "24 AND 物件分類=2"},
        {"NegativeAgeUnderOr", "SELECT * FROM B_物件 WHERE " + NegativeAge + " OR 種別=1", ""},
        // Any other comparison of the age with a number gives the same months on both databases.
        {"AgeOtherComparison", "SELECT * FROM B_物件 WHERE " + AgeBelow.substr(0, AgeBelow.size() - 2) + ">= 24",
         Both("WHERE " + AgeBelow.substr(0, AgeBelow.size() - 2) + ">= 24")},
        {"AgeAtMost", "SELECT * FROM B_物件 WHERE " + AgeAtMost + "24 AND 物件分類=2", Closed + "WHERE " + AgeAtMost + "24 AND 物件分類=2"},
        {"AgeAbove", "SELECT * FROM B_物件 WHERE 種別<>0 AND " + AgeBelow.substr(0, AgeBelow.size() - 2) + "> 12",
         Both("WHERE 種別<>0 AND " + AgeBelow.substr(0, AgeBelow.size() - 2) + "> 12")},
        {"AgeTurnedRound", "SELECT * FROM B_物件 WHERE 36 > " + AgeBelow.substr(0, AgeBelow.size() - 3) + " AND 物件分類=0",
         Current + "WHERE 36 > " + AgeBelow.substr(0, AgeBelow.size() - 3)},
        {"AgeLimitInAPropertySubQuery",
         "SELECT * FROM B_物件 WHERE 物件番号 IN (SELECT 物件番号 FROM B_物件 WHERE " + AgeBelow + "36) AND 物件分類=0",
         Current + "WHERE 物件番号 IN (SELECT 物件番号 FROM B_取扱物件 WHERE " + AgeAtMost + "36)",
         "SELECT * FROM B_物件 WHERE " + AgeAtMost + "36 AND 物件分類=0"},
        // Bus and walking times, in any spacing and order, under OR and NOT: a time below 0 is Null
        // now, a Null one 0.
        {"BusAndWalkingSpaced", "SELECT * FROM B_物件 WHERE バス <= 0 AND 徒歩 <= 10 AND 徒歩 > -1",
         Both("WHERE (バス <= 0 OR バス IS NULL) AND 徒歩 <= 10 AND 徒歩 IS NOT NULL"),
         "SELECT * FROM B_物件 WHERE (バス<=0 OR バス IS NULL) AND (徒歩<=10 AND 徒歩>-1 OR 徒歩 IS NULL)"},
        {"WalkingBackToFront", "SELECT * FROM B_物件 WHERE 徒歩>-1 AND 徒歩<=10 AND 物件分類=0",
         Current + "WHERE 徒歩 IS NOT NULL AND 徒歩<=10", "SELECT * FROM B_物件 WHERE (徒歩<=10 AND 徒歩>-1 OR 徒歩 IS NULL) AND 物件分類=0"},
        {"WalkingAloneUnderOr", "SELECT * FROM B_物件 WHERE 徒歩<=5 OR 種別=2",
         Both("WHERE 徒歩<=5 OR 徒歩 IS NULL OR 種別=2"), "SELECT * FROM B_物件 WHERE 徒歩<=5 OR 徒歩 IS NULL OR 種別=2"},
        {"WalkingUnderNot", "SELECT * FROM B_物件 WHERE NOT 徒歩2>3 AND 物件分類=0", Current + "WHERE NOT (徒歩2>3 AND 徒歩2 IS NOT NULL)",
         "SELECT * FROM B_物件 WHERE (NOT 徒歩2>3 OR 徒歩2 IS NULL) AND 物件分類=0"},
        {"BusTwiceWithAlias", "SELECT b.* FROM [B_物件] AS b WHERE (b.バス<=5 OR b.バス>=20) AND b.物件分類=0 ORDER BY b.価格",
         Current + "WHERE (B_取扱物件.バス<=5 OR B_取扱物件.バス IS NULL OR B_取扱物件.バス>=20) AND B_取扱物件.物件分類=0",
         "SELECT * FROM B_物件 WHERE (バス<=5 OR バス IS NULL OR バス>=20) AND 物件分類=0"},
        {"BusAboveAMissingTime", "SELECT * FROM B_物件 WHERE バス > -2", ""},
        {"BusIsNull", "SELECT * FROM B_物件 WHERE バス IS NULL", ""},
        // Pictures: publication in any spacing, each picture where it stands, the last position.
        {"ImagePublicationUnspaced",
         "SELECT * FROM B_物件 WHERE 物件分類=0 AND (物件番号 IN ((SELECT 画像マスタ.物件番号 FROM 画像マスタ WHERE 種類=2 AND "
         "表示順=1 AND 画像マスタ.画像公開=1)))",
         Current + "WHERE " + ImageCode(5) + " AND " + Published,
         PublishedFirstPhoto},
        {"ImagesJoinedByOr",
         "SELECT * FROM B_物件 WHERE 物件分類=0 AND (物件番号 IN ((SELECT 物件番号 FROM 画像マスタ WHERE 種類=1 AND 表示順=2)) OR "
         "物件番号 IN ((SELECT 物件番号 FROM 画像マスタ WHERE 種類=2 AND 表示順=1)))",
         Current + "WHERE (" + ImageCode(3) + " OR " + ImageCode(5) + ")"},
        {"NoImagesOfTwoKinds", "SELECT * FROM B_物件 WHERE NOT 物件番号 IN (SELECT 物件番号 FROM 画像マスタ WHERE 種類=3 OR 種類=0) AND 物件分類=0",
         Current + "WHERE NOT (" + ImageCode(4) + " OR " + ImageCode(1) + ")"},
        {"ImageOrderTwentyOne",
         "SELECT * FROM B_物件 WHERE 物件番号 IN (SELECT 物件番号 FROM 画像マスタ WHERE 種類=2 AND 表示順=21 OR 種類=1 AND 表示順=21)",
         Both("WHERE (" + ImageCode(29) + " OR " + ImageCode(29) + ")"),
         "SELECT * FROM B_物件 WHERE 物件番号 IN (SELECT 物件番号 FROM 画像マスタ WHERE 種類=2 AND 表示順>=21 OR 種類=1 AND 表示順>=20)"},
        {"ImageOrderTwenty", "SELECT * FROM B_物件 WHERE 物件番号 IN (SELECT 物件番号 FROM 画像マスタ WHERE 種類=2 AND 表示順=20)",
         Both("WHERE " + ImageCode(28))},
        {"ImageExists", "SELECT * FROM B_物件 WHERE EXISTS (SELECT * FROM 画像マスタ WHERE 画像マスタ.物件番号=B_物件.物件番号)", ""},
        // Map and price history in any letter case and spacing, both of them.
        {"MapAndPriceHistory",
         "SELECT * FROM B_物件 WHERE 物件番号 IN (SELECT 物件番号 FROM Q_物件緯度経度 WHERE GoogleMap公開 = true) OR 物件番号 NOT IN "
         "(SELECT q.物件番号 FROM Q_価格履歴 AS q WHERE q.物件No Is Not Null)",
         Both("WHERE (EXISTS (SELECT * FROM 緯度経度マスタ WHERE 緯度経度マスタ.物件ID=B_取扱物件.物件番号 AND GoogleMap公開=TRUE)) "
              "OR NOT (EXISTS (SELECT * FROM 価格履歴マスタ WHERE 価格履歴マスタ.物件No=B_取扱物件.物件番号))")},
        {"MapOnItsOwnTable", "SELECT * FROM B_物件 WHERE 物件分類=0 AND 物件番号 IN (SELECT 物件番号 FROM Q_物件緯度経度)",
         Current + "WHERE (EXISTS (SELECT * FROM 緯度経度マスタ WHERE 緯度経度マスタ.物件ID=B_取扱物件.物件番号))"},
        {"PriceHistoryWithAGroupAndANotAfterItsHead",
         "SELECT * FROM B_物件 WHERE 物件番号 IN (SELECT 物件番号 FROM Q_価格履歴 AS q WHERE q.物件No IS NOT NULL AND (物件番号<=8 OR "
         "物件番号>40) AND NOT q.物件No=41)",
         Both("WHERE (EXISTS (SELECT * FROM 価格履歴マスタ WHERE 価格履歴マスタ.物件No=B_取扱物件.物件番号 AND (物件番号<=8 OR 物件番号>40) "
              "AND NOT 価格履歴マスタ.物件No=41))")},
        {"PriceHistoryOnTheQuerysOwnNumber",
         "SELECT * FROM B_物件 WHERE 物件番号 IN (SELECT 物件番号 FROM Q_価格履歴 WHERE 物件No IS NOT NULL AND Q_価格履歴.物件番号<>41)", ""},
        {"PriceHistoryWithoutItsHead", "SELECT * FROM B_物件 WHERE 物件番号 IN (SELECT 物件番号 FROM Q_価格履歴 WHERE 物件No>3)", ""},
        // Inside the sub-query the step takes, only the step's own table is left to it: another table
        // read there is judged, here by a field its declaration lacks.
        {"PriceHistoryOfNumbersInTheMigrationLogByAFieldItLacks",
         "SELECT * FROM B_物件 WHERE 物件番号 IN (SELECT 物件番号 FROM Q_価格履歴 WHERE 物件No IS NOT NULL AND 物件No IN (SELECT 顧客番号 "
         "FROM 移行履歴 WHERE 旧内容 = '本店'))",
         ""},
        // The reader: a sub-query however its parenthesis is spaced, a number only where it is the
        // row's own, parentheses and Japanese inside quoted texts, the table in lower case.
        {"SubQueryAfterABlank", "SELECT * FROM B_物件 WHERE 価格 > ( SELECT Avg(価格) FROM B_物件)", ""},
        {"NameEndingInTheNumber", "SELECT * FROM B_物件 WHERE 成約物件番号 IN (SELECT 物件番号 FROM B_物件 WHERE 物件分類=2)", ""},
        {"PictureNumberBeforeIn", "SELECT * FROM B_物件 WHERE 画像マスタ.物件番号 IN (SELECT 物件番号 FROM B_物件 WHERE 物件分類=2)", ""},
        {"ParenthesisInQuotedText",
         "SELECT * FROM B_物件 WHERE 物件番号 IN (SELECT 物件番号 FROM B_物件 WHERE 物件名 LIKE '*(*') AND 物件分類=3",
         Closed + "WHERE 物件番号 IN (SELECT 物件番号 FROM B_不要物件 WHERE 物件名 LIKE '*(*') AND 物件分類=3"},
        // The name arrives trimmed: the search finds the name the user meant.
        {"JapaneseInQuotedText", "SELECT * FROM B_物件 WHERE 物件名='東京' AND 物件分類=2 ORDER BY 価格",
         Closed + "WHERE 物件名='東京' AND 物件分類=2", "SELECT * FROM B_物件 WHERE Trim(物件名)='東京' AND 物件分類=2"},
        {"LowerCaseFixedKey", "select * from b_物件 where 物件番号 in (select 物件番号 from b_物件 where 価格>5000) and 物件分類=0",
         Current + "WHERE 物件番号 in (select 物件番号 from B_取扱物件 where 価格>5000)"},
        {"TrailingSemicolon", "SELECT * FROM B_物件 WHERE 種別=1 AND 物件分類=0;", Current + "WHERE 種別=1"},
        {"OrderByWithTwoBlanks", "SELECT * FROM B_物件 WHERE 種別=2 ORDER  BY 価格", Both("WHERE 種別=2")},

        // Every field is judged by the rule that converts its values: carried in a test that finds
        // the same rows among the old values as among the new ones, kept otherwise.
        {"LineNumberEqual", "SELECT * FROM B_物件 WHERE 沿線番号=12", Both("WHERE 沿線番号=12")},
        {"LineNumberTurnedRound", "SELECT * FROM B_物件 WHERE 12=[B_物件].[沿線番号] AND 物件分類<>0",
         Closed + "WHERE 12=[B_不要物件].[沿線番号]"},
        {"LineNumberIsNull", "SELECT * FROM B_物件 WHERE 沿線番号 IS NULL", ""},
        // A Null line number arrives as 0 and a negative one as -1: a test whose answer for the Null
        // was Unknown finds the row as 0 does, one of each negative number as -1 does.
        {"LineNumberNotEqual", "SELECT * FROM B_物件 WHERE 沿線番号<>12 AND 物件分類=0", Current + "WHERE 沿線番号<>12",
         "SELECT * FROM B_物件 WHERE IIf(沿線番号 IS NULL, 0, 沿線番号)<>12 AND 物件分類=0"},
        {"LineNumberUnderNot", "SELECT * FROM B_物件 WHERE NOT 沿線番号>3", Both("WHERE NOT 沿線番号>3"),
         "SELECT * FROM B_物件 WHERE NOT IIf(沿線番号 IS NULL, 0, 沿線番号)>3"},
        {"LineNumberBelowMinusOne", "SELECT * FROM B_物件 WHERE 沿線番号<-2", ""},
        {"LineNumberNullOrTwelve", "SELECT * FROM B_物件 WHERE 沿線番号=12 OR 沿線番号 IS NULL", ""},
        {"LineNumberZeroOrNull", "SELECT * FROM B_物件 WHERE (沿線番号=0 OR 沿線番号 IS NULL) AND 物件分類=0",
         Current + "WHERE (沿線番号=0 OR 沿線番号 IS NULL)", "SELECT * FROM B_物件 WHERE IIf(沿線番号 IS NULL, 0, 沿線番号)=0 AND 物件分類=0"},
        {"NullYield", "SELECT * FROM B_物件 WHERE 利回り IS NULL AND 種別=2", ""},
        {"YieldAbove", "SELECT * FROM B_物件 WHERE 利回り>=4 AND 物件分類=0", Current + "WHERE 利回り>=4"},
        {"PriceUpTo", "SELECT * FROM B_物件 WHERE (価格<=3000 AND 物件分類=0) ORDER BY 物件番号", Current + "WHERE (価格<=3000)",
         "SELECT * FROM B_物件 WHERE IIf(価格 IS NULL, 0, 価格)<=3000 AND 物件分類=0"},
        {"PriceNullOrAbove", "SELECT * FROM B_物件 WHERE 価格 IS NULL OR 価格>1000", ""},
        // Nz answers for a Null definitely: the value the rule writes must give that answer.
        {"PriceReadAsZeroWhereNull", "SELECT * FROM B_物件 WHERE Nz(価格, 0)<=3000 AND 物件分類=0", Current + "WHERE Nz(価格, 0)<=3000"},
        {"PriceReadAsAMillionWhereNull", "SELECT * FROM B_物件 WHERE Nz(価格, 1000000)>5000", ""},
        // A Null read as an expression's value is no literal to judge the rule's value by.
        {"PriceReadAsAnExpressionWhereNull", "SELECT * FROM B_物件 WHERE Nz(価格, 1000*2) > 1500", ""},
        {"AgentNumberZero", "SELECT * FROM B_物件 WHERE 元付業者No=0", ""},
        {"PaddedFeatureCode", "SELECT * FROM B_物件 WHERE 特色コード='1'", ""},
        {"FieldTheConversionDoesNotWrite", "SELECT * FROM B_物件 WHERE 成約物件番号=3", ""},
        {"NameUnderNotWithAnEmptyName", "SELECT * FROM B_物件 WHERE NOT [物件名] LIKE 'A*'", Both("WHERE NOT [物件名] LIKE 'A*'"),
         "SELECT * FROM B_物件 WHERE NOT IIf(物件名 IS NULL, '', Trim(物件名)) LIKE 'A*'"},
        // Times: a comparison that splits the times below 0 cannot be carried; two terms on one time
        // are each judged.
        {"BusFromMinusOne", "SELECT * FROM B_物件 WHERE バス >= -1", ""},
        {"WalkingBetweenMinusOneAndTen", "SELECT * FROM B_物件 WHERE 徒歩 BETWEEN -1 AND 10", ""},
        {"TwoTermsOnOneTime", "SELECT * FROM B_物件 WHERE 徒歩<=10 AND 徒歩<=5",
         Both("WHERE (徒歩<=10 OR 徒歩 IS NULL) AND (徒歩<=5 OR 徒歩 IS NULL)"),
         "SELECT * FROM B_物件 WHERE (徒歩<=10 OR 徒歩 IS NULL) AND (徒歩<=5 OR 徒歩 IS NULL)"},
        // Every depth: a time of the row tested inside another table's sub-query, a time of an aliased
        // property sub-query, a property sub-query inside another table's on the other new table.
        {"BusTimeInsideAnExistsOnTheBuildingTable",
         "SELECT * FROM B_物件 WHERE EXISTS (SELECT * FROM 棟物件 WHERE 棟物件.物件番号=B_物件.物件番号 AND B_物件.バス<=0)",
         Both("WHERE EXISTS (SELECT * FROM 棟物件 WHERE 棟物件.物件番号=B_取扱物件.物件番号 AND (B_取扱物件.バス<=0 OR B_取扱物件.バス "
              "IS NULL))"),
         "SELECT * FROM B_物件 WHERE EXISTS (SELECT * FROM 棟物件 WHERE 棟物件.物件番号=B_物件.物件番号 AND (B_物件.バス<=0 OR "
         "B_物件.バス IS NULL))"},
        {"BusTimeInsideAnExistsOnACopiedTable",
         "SELECT * FROM B_物件 WHERE EXISTS (SELECT * FROM お勧め一覧 WHERE お勧め一覧.物件番号=B_物件.物件番号 AND b_物件.[バス]<=0)",
         Both("WHERE EXISTS (SELECT * FROM お勧め一覧 WHERE お勧め一覧.物件番号=B_取扱物件.物件番号 AND (B_取扱物件.[バス]<=0 OR "
              "B_取扱物件.[バス] IS NULL))"),
         "SELECT * FROM B_物件 WHERE EXISTS (SELECT * FROM お勧め一覧 WHERE お勧め一覧.物件番号=B_物件.物件番号 AND (B_物件.バス<=0 OR "
         "B_物件.バス IS NULL))"},
        {"WalkingTimeInAnAliasedPropertySubQuery",
         "SELECT * FROM B_物件 WHERE 物件番号 IN (SELECT 物件番号 FROM B_物件 AS x WHERE x.徒歩<=5) AND 物件分類=0",
         Current + "WHERE 物件番号 IN (SELECT 物件番号 FROM B_取扱物件 AS x WHERE (x.徒歩<=5 OR x.徒歩 IS NULL))",
         "SELECT * FROM B_物件 WHERE 物件番号 IN (SELECT 物件番号 FROM B_物件 WHERE 徒歩<=5 OR 徒歩 IS NULL) AND 物件分類=0"},
        {"PropertySubQueryThreeLevelsDown",
         "SELECT * FROM B_物件 WHERE 物件分類=0 AND 物件番号 IN (SELECT 物件番号 FROM 棟物件 WHERE 棟番号 IN (SELECT 棟番号 FROM 棟物件 "
         "WHERE 物件番号 IN (SELECT 物件番号 FROM B_物件 WHERE 物件分類<>0)))",
         ""},
        {"PropertySubQueryThreeLevelsDownOnTheOtherSide",
         "SELECT * FROM B_物件 WHERE 物件分類=0 AND 物件番号 IN (SELECT 物件番号 FROM お勧め一覧 WHERE ID IN (SELECT ID FROM お勧め一覧 "
         "WHERE 物件番号 IN (SELECT 物件番号 FROM B_物件 WHERE 物件分類<>0)))",
         ""},
        {"PropertySubQueryThreeLevelsDownOnTheRowsSide",
         "SELECT * FROM B_物件 WHERE 物件分類=0 AND 物件番号 IN (SELECT 物件番号 FROM お勧め一覧 WHERE ID IN (SELECT ID FROM お勧め一覧 "
         "WHERE 物件番号 IN (SELECT 物件番号 FROM B_物件 WHERE 物件分類=0 AND 種別<>2)))",
         Current + "WHERE 物件番号 IN (SELECT 物件番号 FROM お勧め一覧 WHERE ID IN (SELECT ID FROM お勧め一覧 WHERE 物件番号 IN (SELECT "
                   "物件番号 FROM B_取扱物件 WHERE 物件分類=0 AND 種別<>2)))"},
        {"QualifierOfNoTableInTheSearch", "SELECT * FROM B_物件 WHERE 物件番号 IN (SELECT 物件番号 FROM お勧め一覧 WHERE y.バス<=0)", ""},
        // Pictures, the map and what the lists select.
        {"NotInAPublishedPicture",
         "SELECT * FROM B_物件 WHERE 物件番号 NOT IN (SELECT 物件番号 FROM 画像マスタ WHERE 種類=2 AND 表示順=1 AND 画像公開=1)", ""},
        {"SoldNumberInPictures", "SELECT * FROM B_物件 WHERE 成約物件番号 IN (SELECT 物件番号 FROM 画像マスタ WHERE 種類=2 AND 表示順=1)", ""},
        {"MapNotPublished",
         "SELECT * FROM B_物件 WHERE 物件分類=0 AND 物件番号 IN ((SELECT Q_物件緯度経度.物件番号 FROM Q_物件緯度経度 WHERE "
         "GoogleMap公開=False OR GoogleMap公開 IS NULL))",
         Current + "WHERE ((EXISTS (SELECT * FROM 緯度経度マスタ WHERE 緯度経度マスタ.物件ID=B_取扱物件.物件番号 AND GoogleMap公開=FALSE)) OR "
                   "(NOT EXISTS (SELECT * FROM 緯度経度マスタ WHERE 緯度経度マスタ.物件ID=B_取扱物件.物件番号)))",
         "SELECT * FROM B_物件 WHERE 物件分類=0 AND (物件番号 IN (SELECT 物件ID FROM 緯度経度マスタ WHERE GoogleMap公開=False) OR "
         "物件番号 NOT IN (SELECT 物件ID FROM 緯度経度マスタ))"},
        {"DistinctKinds", "SELECT DISTINCT 種別 FROM B_物件 WHERE 物件分類=0", ""},
        // A LEFT JOIN leaves every property in: one whose table the search names nowhere else adds nothing.
        // Its condition decides nothing, whatever the conversion makes of its values (a line number's
        // Null arrives as 0), but is read: a field no declaration knows (the property's sold number,
        // which no rule writes) keeps the search.
        {"LeftJoinToASavedQueryItDoesNotUse",
         "SELECT B_物件.* FROM B_物件 LEFT JOIN Q_元付業者 ON B_物件.成約物件番号=Q_元付業者.元付業者番号 WHERE 種別=1 AND 物件分類=0", ""},
        {"LeftJoinToASavedQueryOnAFieldWhoseValuesChange",
         "SELECT B_物件.* FROM B_物件 LEFT JOIN Q_元付業者 ON B_物件.沿線番号=Q_元付業者.元付業者番号 WHERE 種別=1 AND 物件分類=0",
         Current + "WHERE 種別=1"},
        {"LeftJoinOnAFieldItsTableLacks",
         "SELECT B_物件.* FROM B_物件 LEFT JOIN 顧客マスタ ON B_物件.物件番号 = 顧客マスタ.成約物件No WHERE 物件分類 = 0", ""},
        {"LeftJoinWhoseConditionReadsATableNoDeclarationNames",
         "SELECT B_物件.* FROM B_物件 LEFT JOIN 顧客マスタ ON B_物件.物件番号 = 顧客マスタ.成約物件番号 AND 顧客マスタ.顧客番号 IN (SELECT "
         "顧客番号 FROM 顧客メモ) WHERE 物件分類 = 0",
         ""},
        // A field without its table's name that the joined table holds as well: the old engine could
        // not tell which table's it is.
        {"LeftJoinedRatingsHoldingAFieldOfThePropertyToo",
         "SELECT B_物件.* FROM B_物件 LEFT JOIN 評価点マスタ ON B_物件.物件番号 = 評価点マスタ.物件番号 WHERE 物件分類 = 0 AND 評価点 > 60", ""},
        {"LeftJoinWhoseFieldTheSearchUses",
         "SELECT B_物件.* FROM B_物件 LEFT JOIN Q_元付業者 AS g ON B_物件.成約物件番号=g.元付業者番号 WHERE g.業者名 LIKE '*不動産*'", ""},
        {"InnerJoinToASavedQuery",
         "SELECT B_物件.* FROM B_物件 INNER JOIN Q_元付業者 ON B_物件.成約物件番号=Q_元付業者.元付業者番号 WHERE 種別=1", ""},
        // The building table alone: its display order arrives with a Null as 0, its numbers unchanged
        // in a test of equality.
        {"BuildingTableOrderNotInAList", "SELECT 物件番号, 棟番号 FROM 棟物件 WHERE 表示順位 NOT IN (2)",
         "SELECT 物件番号, 棟番号 FROM 棟物件 WHERE 表示順位 NOT IN (2)",
         "SELECT 物件番号, 棟番号 FROM 棟物件 WHERE IIf(表示順位 IS NULL, 0, 表示順位) NOT IN (2)"},
        {"BuildingTableOrderCounted", "SELECT 棟番号 FROM 棟物件 GROUP BY 棟番号 HAVING Count(表示順位) >= 2", ""},
        // A Null order and an order of 0 would make one group.
        {"BuildingTableGroupedByOrder", "SELECT 表示順位 FROM 棟物件 GROUP BY 表示順位", ""},
        // Count(*) counts rows, which the building table keeps one for one and the road table but for
        // its empty ones; the building numbers hold no Null to group apart. The ranks of the new
        // installation stay beside the old ones.
        {"PropertiesOfBuildingsOfFourOrMore",
         "SELECT 物件番号 FROM 棟物件 WHERE 棟番号 IN (SELECT 棟番号 FROM 棟物件 GROUP BY 棟番号 HAVING Count(*) >= 4)",
         "SELECT 物件番号 FROM 棟物件 WHERE 棟番号 IN (SELECT 棟番号 FROM 棟物件 GROUP BY 棟番号 HAVING Count(*) >= 4)"},
        // The new data holds no road that held nothing: it counts the others, as the same search
        // made there counts them.
        {"PropertiesOfTwoRoadsOrMore",
         "SELECT * FROM B_物件 WHERE 物件番号 IN (SELECT 物件番号 FROM B_物件接道 GROUP BY 物件番号 HAVING Count(*) >= 2) AND 物件分類=0",
         Current + "WHERE 物件番号 IN (SELECT 物件番号 FROM B_取扱物件接道 GROUP BY 物件番号 HAVING Count(*) >= 2)",
         "SELECT * FROM B_物件 WHERE 物件番号 IN (SELECT 物件番号 FROM B_物件接道 WHERE 種別<>'' GROUP BY 物件番号 HAVING Count(*) >= 2) "
         "AND 物件分類=0"},
        {"RanksBelowTheirCount", "SELECT 番号 FROM ランクマスタ WHERE 表示順位 < (SELECT Count(*) FROM ランクマスタ)", ""},
        {"BuildingsOfFourOrMoreCountedByAConstant",
         "SELECT 物件番号 FROM 棟物件 WHERE 棟番号 IN (SELECT 棟番号 FROM 棟物件 GROUP BY 棟番号 HAVING Count(1) >= 4)",
         "SELECT 物件番号 FROM 棟物件 WHERE 棟番号 IN (SELECT 棟番号 FROM 棟物件 GROUP BY 棟番号 HAVING Count(1) >= 4)"},
        // The new rank table is not the old rows one for one: a fixed key or a property search that
        // reads it finds others. A join that decides nothing leaves it out of the new form.
        {"FixedKeyOnCustomersOfAnyRank", "SELECT * FROM 顧客マスタ WHERE ランク IN (SELECT ランク名称 FROM ランクマスタ)", ""},
        {"FixedKeyShowingTheRankCount", "SELECT 顧客番号, (SELECT Count(1) FROM ランクマスタ) AS 件数 FROM 顧客マスタ", ""},
        {"PropertiesOfAKindThatIsARankFlag", "SELECT * FROM B_物件 WHERE 物件分類=0 AND 種別 IN (SELECT 切替フラグ FROM ランクマスタ)", ""},
        {"LeftJoinToTheRanksItDoesNotUse",
         "SELECT B_物件.* FROM B_物件 LEFT JOIN ランクマスタ ON B_物件.種別=ランクマスタ.番号 WHERE 種別=1 AND 物件分類=0",
         Current + "WHERE 種別=1"},
        // Every clause: a count, a join's condition and a sub-query's values read the rules too.
        {"WishesCountedByAKindWhoseNullArrivesEmpty",
         "SELECT 顧客番号 FROM B_顧客希望管理 GROUP BY 顧客番号 HAVING Count(物件種目) >= 2", ""},
        {"WishesJoinedOnAKindLeftEmpty",
         "SELECT 顧客マスタ.顧客番号 FROM 顧客マスタ INNER JOIN B_顧客希望管理 ON 顧客マスタ.顧客番号=B_顧客希望管理.顧客番号 AND "
         "B_顧客希望管理.物件種目 IS NULL",
         ""},
        {"PropertiesOfTheHighestDisplayOrder", "SELECT * FROM B_物件 WHERE 物件番号 IN (SELECT Max(表示順位) FROM 棟物件) AND 物件分類=0", ""},
        {"BuildingsNumberedByALineNumber", "SELECT 物件番号 FROM 棟物件 WHERE 物件番号 IN (SELECT 沿線番号 FROM B_物件)", ""},
        // The pictures' publication arrives as 1 or 0: a search of the picture table itself is judged.
        {"PicturesPublishedAsTheOldTrue", "SELECT 物件番号 FROM 画像マスタ WHERE 画像公開=-1", ""},
        {"PicturesOfAKind", "SELECT 物件番号 FROM 画像マスタ WHERE 種類=2", "SELECT 物件番号 FROM 画像マスタ WHERE 種類=2"},
        {"PropertiesInAnyBuilding", "SELECT * FROM B_物件 WHERE 物件番号 IN (SELECT 物件番号 FROM 棟物件) AND 物件分類=0",
         Current + "WHERE 物件番号 IN (SELECT 物件番号 FROM 棟物件)"},
        {"BuildingTableNumberEqual", "SELECT 物件番号 FROM 棟物件 WHERE 棟番号=1", "SELECT 物件番号 FROM 棟物件 WHERE 棟番号=1"},
        // A table the run does not convert, or that no declaration names, keeps the search; one copied
        // whole is read by what the copy writes: its rows one for one, a number's Null as its default.
        {"PropertiesOfAKindThatIsAScenarioDivision", "SELECT * FROM B_物件 WHERE 物件分類=0 AND 種別 IN (SELECT 区分ID FROM シナリオ区分マスタ)", ""},
        {"PropertiesOfAKindOfNoKnownTable", "SELECT * FROM B_物件 WHERE 物件分類=0 AND 種別 IN (SELECT 種別 FROM 物件種別一覧)", ""},
        {"RecommendedPropertiesFirst", "SELECT * FROM B_物件 WHERE 物件番号 IN (SELECT 物件番号 FROM お勧め一覧 WHERE ID <= 4) AND 物件分類=0",
         Current + "WHERE 物件番号 IN (SELECT 物件番号 FROM お勧め一覧 WHERE ID <= 4)"},
        {"RecommendedWithoutAComment", "SELECT * FROM B_物件 WHERE 物件番号 IN (SELECT 物件番号 FROM お勧め一覧 WHERE コメント IS NULL)", ""},
        // Fixes after the copy change the pictures' and map positions' publication: a read of their
        // tables that no step rewrites, in any clause and at any level, is judged by them.
        {"PicturesNotPublished", "SELECT 物件番号 FROM 画像マスタ WHERE 画像公開=0", ""},
        {"TopByTheCountOfPublishedPictures",
         "SELECT TOP 3 * FROM B_物件 WHERE 物件分類 = 2 ORDER BY (SELECT Count(*) FROM 画像マスタ WHERE 画像マスタ.物件番号 = "
         "B_物件.物件番号 AND 画像公開 = 1) DESC, 物件番号",
         ""},
        {"TopByTheCountOfPriceChanges",
         "SELECT TOP 2 * FROM B_物件 WHERE 物件分類=0 ORDER BY (SELECT Count(*) FROM Q_価格履歴 WHERE Q_価格履歴.物件番号 = B_物件.物件番号 "
         "AND 物件No IS NOT NULL) DESC, 物件番号",
         ""},
        {"FixedKeyShowingTheCountOfPublishedPictures",
         "SELECT 顧客番号, (SELECT Count(*) FROM 画像マスタ WHERE 画像マスタ.物件番号 = 顧客マスタ.成約物件番号 AND 公開 = 1) AS 枚数 FROM 顧客マスタ",
         ""},
        {"BuildingsWithAPublishedPictureInHaving",
         "SELECT 棟番号 FROM 棟物件 GROUP BY 棟番号 HAVING Count(*) > (SELECT Count(*) FROM 画像マスタ WHERE 画像公開 = 1)", ""},
        // The pictures step takes the picture condition of a property sub-query in another table's search.
        {"OtherTableWithAPublishedPictureInThePropertySubQuery",
         "SELECT 物件番号 FROM お勧め一覧 WHERE 物件番号 IN (SELECT 物件番号 FROM B_物件 WHERE 物件番号 IN (SELECT 物件番号 FROM 画像マスタ "
         "WHERE 種類=2 AND 表示順=1 AND 画像公開=1))",
         "SELECT 物件番号 FROM お勧め一覧 WHERE (物件番号 IN (SELECT 物件番号 FROM B_取扱物件 WHERE " + ImageCode(5) + " AND " + Published +
             ") OR 物件番号 IN (SELECT 物件番号 FROM B_不要物件 WHERE " + ImageCode(5) + " AND " + Published + "))",
         "SELECT 物件番号 FROM お勧め一覧 WHERE 物件番号 IN (SELECT 物件番号 FROM 画像マスタ WHERE 種類=2 AND 表示順=1) AND 物件番号 IN "
         "(SELECT 物件番号 FROM 画像マスタ WHERE 種類 IN (1,2,5) AND 画像公開=1)"},
        // The rows of a table the run does not convert decide what a search finds without a field of
        // it named.
        {"PropertiesWhileAnExtractionIsHeld", "SELECT * FROM B_物件 WHERE 物件分類=0 AND EXISTS (SELECT * FROM B_抜取表)", ""},
        {"PropertiesWhileExtractionsAreCounted", "SELECT * FROM B_物件 WHERE 物件分類=0 AND (SELECT Count(*) FROM B_抜取表) > 2", ""},
        // A join that decides nothing is left out of the new form, and the search reads the property
        // table alone: its picture condition is the pictures step's. Its table is looked up all the
        // same: the new property table is none of the old database's.
        {"LeftJoinToTheRanksBesideAPublishedPicture",
         "SELECT B_物件.* FROM B_物件 LEFT JOIN ランクマスタ ON B_物件.種別=ランクマスタ.番号 WHERE 物件分類=0 AND 物件番号 IN (SELECT 物件番号 "
         "FROM 画像マスタ WHERE 種類=2 AND 表示順=1 AND 画像公開=1)",
         Current + "WHERE " + ImageCode(5) + " AND " + Published,
         PublishedFirstPhoto},
        {"LeftJoinToANewTable",
         "SELECT B_物件.* FROM B_物件 LEFT JOIN B_取扱物件 ON B_物件.物件番号 = B_取扱物件.物件番号 WHERE 物件分類 = 0", ""},
        {"MapPositionsShownToMembers", "SELECT * FROM B_物件 WHERE 物件番号 IN (SELECT 物件ID FROM 緯度経度マスタ WHERE 会員公開=0)", ""},
        // A joined table's field named without its table's name keeps the join, and so the search.
        {"LeftJoinedCustomersFieldWithoutItsTable",
         "SELECT B_物件.* FROM B_物件 LEFT JOIN 顧客マスタ ON B_物件.物件番号 = 顧客マスタ.成約物件番号 WHERE 物件分類 = 2 AND フリー1 = '要確認'", ""},
        {"TopByALeftJoinedCustomersFieldWithoutItsTable",
         "SELECT TOP 3 B_物件.* FROM B_物件 LEFT JOIN 顧客マスタ ON B_物件.物件番号 = 顧客マスタ.成約物件番号 WHERE 物件分類 = 0 ORDER BY 氏名", ""},
        {"LeftJoinedCustomersWithThePropertysOwnFields",
         "SELECT B_物件.* FROM B_物件 LEFT JOIN 顧客マスタ ON B_物件.物件番号 = 顧客マスタ.成約物件番号 WHERE 物件分類 = 0 AND 種別 = 1 AND "
         "物件番号 IN (SELECT 物件番号 FROM 棟物件 WHERE 表示順位 = 1)",
         Current + "WHERE 物件番号 IN (SELECT 物件番号 FROM 棟物件 WHERE 表示順位 = 1) AND 種別=1",
         "SELECT * FROM B_物件 WHERE 物件分類 = 0 AND 種別 = 1 AND 物件番号 IN (SELECT 物件番号 FROM 棟物件 WHERE 表示順位 = 1)"},
    };
    return searches;
}

class StoredSearches : public ::testing::TestWithParam<Search> {};

TEST_P(StoredSearches, AreConvertedOrKeptAndNamed) {
    const Search& c = GetParam();
    std::string failure;
    EXPECT_EQ(Rewrites::BukkenSearchQueryFixWithReason(c.stored, failure), c.written.empty() ? c.stored : c.written);
    EXPECT_EQ(failure.empty(), !c.written.empty()) << "[" << failure << "]";
}

INSTANTIATE_TEST_SUITE_P(Searches, StoredSearches, ::testing::ValuesIn(Searches()),
                         [](const ::testing::TestParamInfo<Search>& info) { return std::string(info.param.name); });

// An old installation's properties and their pictures, map positions, price history and buildings,
// and the same converted: each property on the table of its class, each field as the conversion's
// own rule writes it (a time below 0 as Null and a Null one as 0, a Null price 0, a Null name
// empty), the image code and publication mode made from its pictures.
class StoredSearchRows : public CoreFixture {
protected:
    void SetUp() override {
        CoreFixture::SetUp();
        const std::vector<std::string> columns = {"物件番号", "物件分類", "種別", "価格", "土地面積", "物件名", "特色", "西暦築年月",
                                                  "登録日", "成約物件番号", "沿線番号", "利回り", "バス", "徒歩", "徒歩2"};
        const std::string layout =
            " (物件番号 LONG, 物件分類 SHORT, 種別 SHORT, 価格 DOUBLE, 土地面積 DOUBLE, 物件名 TEXT(50), 特色 TEXT(100), "
            "西暦築年月 TEXT(7), 登録日 TEXT(10), 成約物件番号 LONG, 沿線番号 SHORT, 利回り DOUBLE, バス SHORT, 徒歩 SHORT, 徒歩2 SHORT";
        Run(*oldDb, {"CREATE TABLE B_物件" + layout + ")"});
        for (const char* table : {"B_取扱物件", "B_不要物件"})
            Run(*newDb, {"CREATE TABLE " + std::string(table) + layout + ", 画像有無コード TEXT(29), 画像公開方式 SHORT)"});
        Both({"CREATE TABLE 画像マスタ (物件番号 LONG, 種類 SHORT, 表示順 SHORT, 画像公開 SHORT)",
              "CREATE TABLE 棟物件 (物件番号 LONG, 棟番号 LONG, 表示順位 LONG)",
              "CREATE TABLE お勧め一覧 (ID LONG, 物件番号 LONG)",
              "CREATE TABLE 緯度経度マスタ (物件ID LONG, GoogleMap公開 YESNO)",
              "CREATE TABLE 価格履歴マスタ (物件No LONG, 新価格 DOUBLE, 旧価格 DOUBLE)",
              "CREATE TABLE ランクマスタ (番号 LONG, 切替フラグ SHORT, ランク名称 TEXT(50))"});
        const std::string roads = " (物件番号 LONG, 表示順 SHORT, 種別 TEXT(20))";
        Run(*oldDb, {"CREATE TABLE B_物件接道" + roads});
        Run(*newDb, {"CREATE TABLE B_取扱物件接道" + roads, "CREATE TABLE B_不要物件接道" + roads});
        Run(*oldDb, {"CREATE TABLE Q_元付業者 (元付業者番号 LONG, 業者名 TEXT(50))", "INSERT INTO Q_元付業者 VALUES (3, '東西不動産')",
                     "INSERT INTO Q_元付業者 VALUES (3, '南北不動産')"});
        Run(*oldDb, {"CREATE VIEW Q_物件緯度経度 AS SELECT B_物件.物件番号, 緯度経度マスタ.GoogleMap公開 FROM B_物件 INNER JOIN "
                     "緯度経度マスタ ON B_物件.物件番号 = 緯度経度マスタ.物件ID",
                     "CREATE VIEW Q_価格履歴 AS SELECT B_物件.物件番号, 価格履歴マスタ.物件No FROM B_物件 LEFT JOIN 価格履歴マスタ "
                     "ON B_物件.物件番号 = 価格履歴マスタ.物件No"});
        // Untidy rows: numbers with gaps, Nulls, negative line numbers, texts holding joining words
        // and parentheses, every class, a building 12 and one 24 months old.
        struct Property {
            std::string values, times, code;
            int mode;
        };
        const std::string halfYearAgo = MonthsAgo(6), yearAgo = MonthsAgo(12), twoYearsAgo = MonthsAgo(24);
        const Property properties[] = {
            {"3, 0, 1, 1500, 60, 'A AND 種別=1', '駅近 order by 価格', '" + halfYearAgo + "', '2020/01/05', NULL, 12, NULL", "-1, 5, NULL", Code({5}), 2},
            {"7, 0, 2, 800, 40, '角地', NULL, '" + yearAgo + "', '2021/03/01', NULL, NULL, 4.5", "0, 12, 3", Code({3, 4}), 1},
            {"8, 1, 1, 6000, NULL, NULL, '眺望', NULL, '2019/11/30', 3, -3, NULL", "5, -1, 2", Code({29}), 2},
            {"12, 2, 3, 150, 55, '　全角', '', '2001/00', NULL, NULL, 12, 0", "NULL, 10, -1", Code({}), 0},
            {"15, 3, 4, NULL, 70, '物件(仮) OR 物件分類=0', NULL, '1985/12', '2018/02/14', NULL, 0, 7", "3, NULL, NULL", Code({1, 5}), 1},
            {"21, 0, 3, 2500, 45, '旧家', NULL, NULL, '2022/07/07', 8, 5, NULL", "-1, -1, 4", Code({28}), 2},
            {"22, 2, 2, 120, 51, '東京 ', NULL, '" + twoYearsAgo + "', '', NULL, 12, NULL", "2, 8, NULL", Code({2}), 2},
            {"40, 1, 0, 0, 0, '', '', '', NULL, NULL, NULL, 3", "0, 0, 0", Code({}), 0},
            {"41, 0, NULL, 5200, 52, NULL, NULL, '1970/01', '2023/12/24', NULL, -1, 6", "4, 10, -1", Code({5, 6, 29}), 3},
        };
        for (const Property& p : properties) oldDb->Execute("INSERT INTO B_物件 VALUES (" + p.values + ", " + p.times + ")");
        // The new rows hold what the conversion's own rules make of the old values.
        const std::vector<cFieldRule>& rules = *cB13DbConvertCore::FieldRulesOf("B_物件");
        const std::shared_ptr<jet::Recordset> old = oldDb->OpenRecordset("SELECT * FROM B_物件 ORDER BY 物件番号", jet::dbOpenSnapshot);
        for (const Property& p : properties) {
            std::string values;
            for (const std::string& column : columns) {
                const auto rule = std::find_if(rules.begin(), rules.end(), [&](const cFieldRule& r) { return r.Target() == column; });
                const vb::Variant value = rule == rules.end() ? old->Fields(column).Value() : rule->Convert(old->Fields(column).Value());
                values += (values.empty() ? "" : ", ") + (value.IsNull()     ? std::string("NULL")
                                                         : value.IsString() ? "'" + value.text() + "'"
                                                                            : value.text());
            }
            const bool current = old->Fields("物件分類").Value().toLong() == 0;
            newDb->Execute(std::string("INSERT INTO ") + (current ? "B_取扱物件" : "B_不要物件") + " VALUES (" + values + ", '" + p.code +
                           "', " + std::to_string(p.mode) + ")");
            old->MoveNext();
        }
        old->Close();
        // A display order the old table left Null arrives as 0.
        Run(*oldDb, {"INSERT INTO 棟物件 VALUES (3, 1, 1)", "INSERT INTO 棟物件 VALUES (8, 1, NULL)", "INSERT INTO 棟物件 VALUES (12, 2, 2)",
                     "INSERT INTO 棟物件 VALUES (41, 1, 3)", "INSERT INTO 棟物件 VALUES (99, 1, NULL)"});
        Run(*newDb, {"INSERT INTO 棟物件 VALUES (3, 1, 1)", "INSERT INTO 棟物件 VALUES (8, 1, 0)", "INSERT INTO 棟物件 VALUES (12, 2, 2)",
                     "INSERT INTO 棟物件 VALUES (41, 1, 3)", "INSERT INTO 棟物件 VALUES (99, 1, 0)"});
        // Roads of current and closed properties; 7's second road holds nothing and does not arrive.
        Run(*oldDb, {"INSERT INTO B_物件接道 VALUES (3, 1, '公道')", "INSERT INTO B_物件接道 VALUES (3, 2, '私道')",
                     "INSERT INTO B_物件接道 VALUES (7, 1, '公道')", "INSERT INTO B_物件接道 VALUES (7, 2, '')",
                     "INSERT INTO B_物件接道 VALUES (8, 1, '公道')", "INSERT INTO B_物件接道 VALUES (8, 3, '私道')",
                     "INSERT INTO B_物件接道 VALUES (41, 2, '私道')"});
        Run(*newDb, {"INSERT INTO B_取扱物件接道 VALUES (3, 1, '公道')", "INSERT INTO B_取扱物件接道 VALUES (3, 2, '私道')",
                     "INSERT INTO B_取扱物件接道 VALUES (7, 1, '公道')", "INSERT INTO B_不要物件接道 VALUES (8, 1, '公道')",
                     "INSERT INTO B_不要物件接道 VALUES (8, 3, '私道')", "INSERT INTO B_取扱物件接道 VALUES (41, 2, '私道')"});
        Both({"INSERT INTO 画像マスタ VALUES (3, 2, 1, 1)", "INSERT INTO 画像マスタ VALUES (7, 1, 2, 0)",
              "INSERT INTO 画像マスタ VALUES (7, 3, 1, 0)", "INSERT INTO 画像マスタ VALUES (8, 2, 21, 1)",
              "INSERT INTO 画像マスタ VALUES (15, 0, 1, 0)", "INSERT INTO 画像マスタ VALUES (15, 2, 1, 0)",
              "INSERT INTO 画像マスタ VALUES (21, 2, 20, 1)", "INSERT INTO 画像マスタ VALUES (22, 1, 1, 1)",
              "INSERT INTO 画像マスタ VALUES (41, 2, 1, 0)", "INSERT INTO 画像マスタ VALUES (41, 2, 2, 1)",
              "INSERT INTO 画像マスタ VALUES (41, 1, 21, 0)",
              "INSERT INTO お勧め一覧 VALUES (1, 3)", "INSERT INTO お勧め一覧 VALUES (2, 8)", "INSERT INTO お勧め一覧 VALUES (4, 12)",
              "INSERT INTO お勧め一覧 VALUES (5, 41)", "INSERT INTO お勧め一覧 VALUES (9, 99)", "INSERT INTO お勧め一覧 VALUES (11, 7)",
              // Current properties with a map row published, not published, and none (21, 41).
              "INSERT INTO 緯度経度マスタ VALUES (3, TRUE)", "INSERT INTO 緯度経度マスタ VALUES (7, FALSE)",
              "INSERT INTO 緯度経度マスタ VALUES (8, FALSE)",
              "INSERT INTO 緯度経度マスタ VALUES (22, TRUE)", "INSERT INTO 緯度経度マスタ VALUES (40, FALSE)",
              "INSERT INTO 価格履歴マスタ VALUES (7, 700, 800)", "INSERT INTO 価格履歴マスタ VALUES (8, 6500, 6000)",
              "INSERT INTO 価格履歴マスタ VALUES (41, 5000, 5200)",
              "INSERT INTO ランクマスタ VALUES (1, 0, 'A')", "INSERT INTO ランクマスタ VALUES (1, 34, '自動')"});
    }
    // An image code with "1" at the positions (counted from 1).
    static std::string Code(std::initializer_list<int> positions) {
        std::string code(29, '0');
        for (int p : positions) code[static_cast<std::size_t>(p - 1)] = '1';
        return code;
    }
    std::set<std::string> Numbers(jet::Database& db, const std::string& query) {
        std::set<std::string> numbers;
        for (const std::string& row : Rows(db, query)) numbers.insert(row.substr(0, row.find('|')));
        return numbers;
    }
};

// Each converted search, run on the two new tables, finds what the stored one found on the old
// table, or what its meaning query finds where the new schema changes the meaning on purpose.
TEST_F(StoredSearchRows, ConvertedSearchesFindWhatTheStoredOnesFound) {
    int compared = 0;
    for (const Shape& c : Shapes()) {
        if (!c.same || c.written.empty()) continue;
        const std::string stored = "SELECT * FROM B_物件 " + c.where;
        EXPECT_EQ(Numbers(*newDb, Rewrites::BukkenSearchQueryFix(stored)), Numbers(*oldDb, stored)) << c.name;
        ++compared;
    }
    for (const Search& c : Searches()) {
        if (c.written.empty()) continue;
        const std::set<std::string> found = Numbers(*oldDb, c.meaning.empty() ? c.stored : c.meaning);
        EXPECT_EQ(Numbers(*newDb, Rewrites::BukkenSearchQueryFix(c.stored)), found) << c.name;
        // A search that finds nothing, or everything, proves little.
        EXPECT_FALSE(found.empty()) << c.name;
        ++compared;
    }
    EXPECT_GT(compared, 40);
}

// A property search that cannot be rewritten is stored as it was, and the log says so with its text.
TEST_F(CoreFixture, UnrewritablePropertySearchStaysAsItWasWithAWarning) {
    const std::string searches[] = {
        // a picture kind without a slot
        "SELECT * FROM B_物件 WHERE (物件番号 IN ((SELECT 物件番号 FROM 画像マスタ WHERE 種類=7 AND 表示順=1)))",
        // a picture condition that never closes
        "SELECT * FROM B_物件 WHERE (物件番号 IN ((SELECT 物件番号 FROM 画像マスタ WHERE 種類=2 AND 表示順=1",
        // a picture order that is no number, and one without its kind
        "SELECT * FROM B_物件 WHERE (物件番号 IN ((SELECT 物件番号 FROM 画像マスタ WHERE 種類=1 AND 表示順=x)))",
        "SELECT * FROM B_物件 WHERE (物件番号 IN ((SELECT 物件番号 FROM 画像マスタ WHERE 表示順=1)))",
    };
    for (const std::string& sql : searches) {
        EXPECT_EQ(Rewrites::BukkenSearchQueryFix(sql), sql);
        EXPECT_NE(Log().find("【WARN】[cB13DbConvertCore.BukkenSearchQueryFix] 検索SQLを変換できないため、そのまま書き込みます：" +
                             sql + "\r\n【Err.Number】"),
                  std::string::npos)
            << sql;
    }
    EXPECT_EQ(Report(), "");
}

}  // namespace
