// Saved searches are stored as SQL text written for the old schema: the search conditions, the
// fixed keys and the rules. The new schema splits the property table by class into B_取扱物件 and
// B_不要物件, keeps picture presence and publication on the property row, tests map publication
// and price history with EXISTS, stores missing bus and walking times as Null and writes the
// building age and the customers' yield and building-date wishes in new forms. These rewrites
// recognise the texts exactly as the old installation wrote them.
#include <algorithm>

#include "dbconvert/masters/cB13DbConvertCore.h"
#include "dbconvert/masters/cImageObject.h"
#include "dbconvert/masters/cSQLEstBuilder.h"
#include "dbconvert/masters/cSQLUtilities.h"
#include "platform/jet/Database.h"
#include "platform/regexp/RegExp.h"
#include "platform/vb/Strings.h"
#include "platform/vb/VbError.h"
#include "support/cLogger2.h"
#include "support/mErrorBlock.h"

using vb::vbTextCompare;

namespace {

// A yield bound, whole or with decimals (5 or 5.5).
constexpr std::string_view Yield = R"((\d{1,}(?:\.\d+)?))";

struct YieldRewrite {
    std::string pattern;
    std::string_view replacement;
};

// Tried in this order; the first that matches is the only one applied. A bound of 0 in a wish
// means "not set", so the new condition accepts a wish whose set bounds overlap the searched range.
const YieldRewrite YieldRewrites[] = {
    {R"(利回りmin\s?>=\s?)" + std::string(Yield) + R"( AND 利回りmax\s?<=\s?)" + std::string(Yield),
     "((利回りmin>0 AND 利回りmax>0 AND 利回りmin<=$2 AND 利回りmax>=$1) OR"
     " (利回りmin>0 AND 利回りmax=0 AND 利回りmin<=$2) OR"
     " (利回りmin=0 AND 利回りmax>0 AND 利回りmax>=$1))"},
    {R"(利回りmin\s?>=\s?)" + std::string(Yield),
     "((利回りmin>0 AND 利回りmax>0 AND 利回りmax>=$1) OR"
     " (利回りmin>0 AND 利回りmax=0) OR"
     " (利回りmin=0 AND 利回りmax>0 AND 利回りmax>=$1))"},
    {R"(利回りmax\s?<=\s?)" + std::string(Yield),
     "((利回りmin>0 AND 利回りmax>0 AND 利回りmin<=$1) OR"
     " (利回りmin>0 AND 利回りmax=0 AND 利回りmin<=$1) OR"
     " (利回りmin=0 AND 利回りmax>0))"},
};

constexpr std::string_view BuildingDatePattern =
    R"(AND \(\(築年月min<='(\d{4}/\d{2})' AND 築年月max>='(\d{4}/\d{2})' AND 築年月min is Not NULL AND 築年月min <>'' AND 築年月max is Not NULL AND 築年月max <>''\) OR \(築年月min<='(\d{4}/\d{2})' AND 築年月min is Not NULL AND 築年月max='' OR 築年月max is NULL\) OR \(築年月max>='(\d{4}/\d{2})' AND 築年月max is Not NULL AND 築年月min='' OR 築年月min is NULL\)\))";
constexpr std::string_view BuildingDateReplacement =
    "AND ((築年月min<='$1' AND 築年月max>='$1') OR (築年月min<='$1' AND 築年月min<>'' AND 築年月max='') OR "
    "(築年月max>='$1' AND 築年月max<>'' AND 築年月min=''))";

// The building age in months as the old installation wrote it: a negative-age condition, an upper
// limit, and the limit's new form.
constexpr std::string_view NegativeAge =
    "DateDiff('m',Format(IIF(西暦築年月 is null or 西暦築年月 = '' , '1900/01', IIF(len(西暦築年月) <> 7 ,'1900/01' "
    ",IIF(right(西暦築年月, 2) = '00', left(西暦築年月, 4) & '/01' , 西暦築年月))),'YYYY/MM'),Now) < 0";
constexpr std::string_view AgeLimit =
    "DATEDIFF('m',FORMAT(IIF(西暦築年月 IS NULL OR 西暦築年月 = '' , '1900/01', IIF(LEN(西暦築年月) <> 7 ,'1900/01' "
    ",IIF(RIGHT(西暦築年月, 2) = '00', LEFT(西暦築年月, 4) & '/01' , 西暦築年月))),'YYYY/MM'),Now) < ";
constexpr std::string_view AgeLimitOrEqual =
    "DATEDIFF('m',FORMAT(IIF(西暦築年月 IS NULL OR 西暦築年月 = '' , '1900/01', IIF(LEN(西暦築年月) <> 7 ,'1900/01' "
    ",IIF(RIGHT(西暦築年月, 2) = '00', LEFT(西暦築年月, 4) & '/01' , 西暦築年月))),'YYYY/MM'),Now) <= ";

// The old queries of map publication and price history and their EXISTS forms; "%T%" stands for the
// property table of the class.
struct ExistsRewrite {
    std::string_view old;
    std::string_view replacement;
};
constexpr ExistsRewrite ExistsRewrites[] = {
    {"物件番号 IN ((SELECT Q_物件緯度経度.物件番号 FROM Q_物件緯度経度 WHERE GoogleMap公開=True ))",
     "(EXISTS (SELECT * FROM 緯度経度マスタ WHERE 緯度経度マスタ.物件ID=%T%.物件番号 AND GoogleMap公開=TRUE))"},
    {"物件番号 IN ((SELECT Q_物件緯度経度.物件番号 FROM Q_物件緯度経度 WHERE GoogleMap公開=False OR GoogleMap公開 IS NULL))",
     "((EXISTS (SELECT * FROM 緯度経度マスタ WHERE 緯度経度マスタ.物件ID=%T%.物件番号 AND GoogleMap公開=FALSE)) OR "
     "(NOT EXISTS (SELECT * FROM 緯度経度マスタ WHERE 緯度経度マスタ.物件ID=%T%.物件番号)))"},
    // Only the head of the sub-query: its further conditions and parentheses stay behind it.
    {"物件番号 IN ((SELECT Q_価格履歴.物件番号 FROM Q_価格履歴 WHERE 物件No IS NOT NULL",
     "(EXISTS (SELECT * FROM 価格履歴マスタ WHERE 価格履歴マスタ.物件No=%T%.物件番号"},
    {"物件番号 IN ((SELECT Q_価格履歴.物件番号 FROM Q_価格履歴 WHERE 物件No IS NULL))",
     "(NOT EXISTS (SELECT * FROM 価格履歴マスタ WHERE 価格履歴マスタ.物件No=%T%.物件番号))"},
};

constexpr std::int32_t ImageSlots = 29;

constexpr std::string_view UnsplittableSubQuery =
    "物件テーブルを読む副問合せが取扱物件と不要物件のどちらの行を読むか決められないため、検索を変換できません";

// Tidies a phrase after a condition was taken out of it, and puts its WHERE back in front. A
// phrase left without any condition is empty, and one whose last condition was taken out loses the
// keyword that joined it, so that the phrase stays valid SQL.
std::string CleanUpConditions(std::string p) {
    p = vb::Replace(p, "AND  AND", "AND");
    p = vb::Trim(vb::Replace(p, "WHERE  AND", ""));
    if (vb::Left(p, 5) == "WHERE") p = vb::Trim(vb::Mid(p, 6));
    for (bool cut = true; cut;) {
        cut = false;
        for (std::string_view joiner : {" AND", " OR"}) {
            if (vb::StrComp(vb::Right(p, vb::Len(joiner)), joiner, vbTextCompare) == 0) {
                p = vb::Trim(vb::Left(p, vb::Len(p) - vb::Len(joiner)));
                cut = true;
            }
        }
    }
    return p.empty() ? p : "WHERE " + p;
}

// A CR LF pair, or a CR or LF alone, becomes one blank, so that words on two lines stay apart.
std::string LineBreaksToBlanks(std::string_view text) {
    std::string out = vb::Replace(text, "\r\n", " ");
    out = vb::Replace(out, "\r", " ");
    return vb::Replace(out, "\n", " ");
}

// The number of a text that must hold one; error 13 otherwise.
std::int32_t RequiredNumber(const std::string& text) {
    if (vb::Trim(text).empty()) vb::Raise(vb::err::TypeMismatch, "cB13DbConvertCore");
    return vb::ValLong(text);
}

void WarnUnchanged(std::string_view member, const std::string& sql, const vb::VbError& e) {
    cLogger2::Instance().WarnOut("[cB13DbConvertCore." + std::string(member) + "] 検索SQLを変換できないため、そのまま書き込みます：" + sql,
                                 static_cast<std::int32_t>(e.Number()), e.Description(), e.Source());
}

}  // namespace

std::string cB13DbConvertCore::CustSearchQueryFix(const std::string& sql) {
    if (vb::InStr(sql, "顧客マスタ") == 0) return sql;
    try {
        regexp::RegExp re;
        re.Global(true);
        re.IgnoreCase(true);
        // The WHERE part runs from the blank before the first WHERE to the end of the text.
        re.Pattern(R"((\s+WHERE(?:.|\n)*))");
        const std::vector<regexp::Match> wheres = re.Execute(sql);
        const std::string whereAsFound = wheres.empty() || wheres[0].SubMatches.empty() ? "" : wheres[0].SubMatches[0];
        std::string where = whereAsFound;
        re.Pattern(R"((\s+ORDER BY(?:.|\n)*))");
        const std::vector<regexp::Match> orders = re.Execute(sql);
        std::string order;
        if (!orders.empty() && !orders[0].SubMatches.empty()) {
            order = orders[0].SubMatches[0];
            where = re.Replace(where, "");
        }
        const std::string head = !whereAsFound.empty() ? vb::Replace(sql, whereAsFound, "")
                                 : !order.empty()      ? vb::Replace(sql, order, "")
                                                       : sql;
        where = LineBreaksToBlanks(where);
        order = LineBreaksToBlanks(order);
        CustRimawariSearchQueryFix(re, where);
        CustChikuSearchQueryFix(re, where);
        return head + where + order;
    } catch (const vb::VbError& e) {
        WarnUnchanged("CustSearchQueryFix", sql, e);
        return sql;
    }
}

// Both the yield and the building-date steps report under the yield step's tag.
void cB13DbConvertCore::CustRimawariSearchQueryFix(regexp::RegExp& re, std::string& where) {
    cLogger2& log = cLogger2::Instance();
    try {
        for (const YieldRewrite& rewrite : YieldRewrites) {
            re.Pattern(rewrite.pattern);
            if (!re.Test(where)) continue;
            log.DebugOut("利回り検索修正前：" + where);
            where = re.Replace(where, rewrite.replacement);
            log.DebugOut("利回り検索修正後：" + where);
            break;
        }
    } catch (const vb::VbError& e) {
        mErrorBlock::Write(Tag("CustRimawariSearchQueryFix"), e);
    }
}

void cB13DbConvertCore::CustChikuSearchQueryFix(regexp::RegExp& re, std::string& where) {
    cLogger2& log = cLogger2::Instance();
    try {
        re.Pattern(std::string(BuildingDatePattern));
        if (re.Test(where)) {
            log.DebugOut("利回り検索修正前：" + where);
            where = re.Replace(where, BuildingDateReplacement);
            log.DebugOut("利回り検索修正後：" + where);
        }
    } catch (const vb::VbError& e) {
        mErrorBlock::Write(Tag("CustRimawariSearchQueryFix"), e);
    }
}

std::string cB13DbConvertCore::BukkenSearchQueryFix(const std::string& sql) {
    std::string failure;
    return BukkenSearchQueryFixWithReason(sql, failure);
}

std::string cB13DbConvertCore::BukkenSearchQueryFixWithReason(const std::string& sql, std::string& failure) {
    failure.clear();
    if (vb::InStr(sql, "B_物件", vbTextCompare) == 0) return sql;
    try {
        // Only the WHERE phrase is kept: the select list, FROM and ORDER BY are built anew.
        std::string p = cSQLUtilities::RemoveSortOrder(cSQLUtilities::GetWherePhrase(sql));
        p = ChikunensuQueryFix(p);
        p = PhotoSearchQueryFix(p);
        p = BusTohoQueryFix(p);
        // The builder takes out and sets again only the kind and class it is handed; every other
        // kind or class condition stays in the phrase and filters rows of every kind on both tables.
        const cSQLUtilities::ClassTerms terms = cSQLUtilities::ReadClassTerms(p);
        cSQLEstBuilder builder;
        builder.Syubetu(terms.kind);
        builder.ClassPattern(terms.classPattern);
        p = ExistsQueryFix(p, static_cast<std::int16_t>(builder.ClassPattern()));
        // The tables are split by class: a sub-query on the old property table then reads the side
        // of the row it is tested for, which keeps its answer only in the form it is tested here.
        if (!cSQLUtilities::SubQueriesOnTableTestTheRow(p, "B_物件"))
            vb::Raise(vb::err::InvalidProcedureCall, "cB13DbConvertCore", std::string(UnsplittableSubQuery));
        p = vb::Replace(p, "B_物件", "B_取扱物件", 1, -1, vbTextCompare);
        builder.WhereParts(p);
        builder.SelectParts("物件番号,物件分類");
        return builder.Build(false, false, "");
    } catch (const vb::VbError& e) {
        WarnUnchanged("BukkenSearchQueryFix", sql, e);
        failure = e.Description();
        return sql;
    }
}

std::string cB13DbConvertCore::RunnableSearch(std::string_view rewrite, const std::string& sql, const std::string& rewritten,
                                              const std::string& failure, jet::Recordset& row, KeptSearches& kept) const {
    if (rewritten.empty()) return rewritten;
    const auto keep = [&] {
        kept.numbers.push_back(row.Fields(kept.numberField).Value().text());
        return sql;
    };
    if (!failure.empty()) return keep();
    try {
        NewDb().CheckQuery(rewritten);
        return rewritten;
    } catch (const vb::VbError& e) {
        WarnUnchanged(rewrite, sql, e);
        return keep();
    }
}

std::string cB13DbConvertCore::ChikunensuQueryFix(std::string p) {
    if (p.empty()) return p;
    if (vb::InStr(p, NegativeAge) > 0) p = CleanUpConditions(vb::Replace(p, NegativeAge, ""));
    const std::int32_t at = vb::InStr(p, AgeLimit, vbTextCompare);
    if (at == 0) return p;
    // The limit runs up to the blank before the next AND, else before the next OR, else to the end.
    const std::int32_t s = at + vb::Len(AgeLimit);
    const std::string upper = vb::UCase(p);
    std::int32_t end = vb::InStr(s, upper, "AND");
    if (end == 0) end = vb::InStr(s, upper, "OR");
    const std::string limit = end > 0 ? vb::Mid(p, s, end - 1 - s) : vb::Mid(p, s);
    // Below 12 months keeps "<"; every other limit includes its last month.
    if (limit != "12") p = CleanUpConditions(vb::Replace(p, AgeLimit, AgeLimitOrEqual, 1, 1, vbTextCompare));
    return p;
}

std::string cB13DbConvertCore::PhotoSearchQueryFix(const std::string& p) {
    std::string mask(ImageSlots, '#');
    std::int32_t start = vb::InStr(p, "(物件番号 Not");
    const bool negative = start > 0;
    if (!negative) start = vb::InStr(p, "(物件番号 IN");
    if (start == 0) return p;
    const std::int32_t close = vb::InStr(start, p, ")))");
    if (close == 0) vb::Raise(vb::err::InvalidProcedureCall, "cB13DbConvertCore");
    const std::string segment = vb::Mid(p, start, close + 3 - start);

    std::string publication;
    for (const std::string& part : vb::Split(segment, "OR")) {
        const std::int32_t g = vb::InStr(part, "種類=");
        const std::string group = g > 0 ? vb::Mid(part, g + 3, 1) : "";
        std::string order;
        if (const std::int32_t q = vb::InStr(part, "表示順="); !group.empty() && q > 0) {
            const std::string_view delimiter = vb::InStr(q, part, "画像マスタ.画像公開") > 0 ? "AND" : ")";
            if (const std::int32_t b = vb::InStr(q, part, delimiter); b > 0) order = vb::Trim(vb::Mid(part, q + 4, b - q - 4));
        }
        if (const std::int32_t r = vb::InStr(part, "画像公開 = "); r > 0) publication = vb::Trim(vb::Mid(part, r + 7, 1));
        if (group.empty() || order.empty()) continue;
        // An order of 21 or more, also one too large for any integer, counts as a further image.
        const std::int32_t position =
            vb::Val(order) >= 21
                ? ImageSlots
                : RequiredNumber(cImageObject::PictureFolder(static_cast<std::int16_t>(vb::ValLong(group)), vb::ValLong(order))) + 1;
        if (position < 1 || position > ImageSlots) vb::Raise(vb::err::InvalidProcedureCall, "cB13DbConvertCore");
        mask[static_cast<std::size_t>(position - 1)] = '1';
    }

    std::string condition;
    if (mask.find('1') != std::string::npos) {
        if (negative) std::replace(mask.begin(), mask.end(), '1', '0');
        condition = "画像有無コード LIKE '" + mask + "'";
    }
    if (!publication.empty()) {
        if (!condition.empty()) condition += " AND ";
        condition += vb::Val(publication) == 0 ? "(画像公開方式=1 OR 画像公開方式=3)" : "(画像公開方式=2 OR 画像公開方式=3)";
    }
    return condition.empty() ? p : vb::Replace(p, segment, condition);
}

std::string cB13DbConvertCore::BusTohoQueryFix(std::string p) {
    static constexpr std::string_view routes[] = {"", "2", "3"};
    for (std::string_view x : routes) {
        const std::string bus = "バス" + std::string(x);
        if (vb::InStr(p, bus + "<=0") > 0) p = vb::Replace(p, bus + "<=0", "(" + bus + "<=0 OR " + bus + " IS NULL)");
    }
    for (std::string_view x : routes) {
        const std::string walk = "徒歩" + std::string(x);
        const std::int32_t b = vb::InStr(p, walk + "<=");
        const std::int32_t c = vb::InStr(p, "AND " + walk + ">-1");
        if (b == 0 || c == 0) continue;
        const std::int32_t from = b + 4 + vb::Len(x);
        const std::string v = vb::Trim(vb::Mid(p, from, c - from));
        if (!v.empty())
            p = vb::Replace(p, walk + "<=" + v + " AND " + walk + ">-1", walk + "<=" + v + " AND " + walk + " IS NOT NULL");
    }
    return p;
}

std::int16_t cB13DbConvertCore::FindDigitAfter(std::string_view text, std::string_view patterns) {
    return static_cast<std::int16_t>(cSQLUtilities::DigitAfter(text, vb::Split(patterns, ",")));
}

std::int16_t cB13DbConvertCore::ClassPatternGet(std::string_view p) {
    if (p.empty()) return -1;
    const std::int16_t named = FindDigitAfter(p, " 物件分類=, 物件分類 =");
    if (named != -1) return named;
    return FindDigitAfter(p, " 物件分類<>, 物件分類 <>") != -1 ? 4 : 5;
}

std::string cB13DbConvertCore::ExistsQueryFix(std::string p, std::int16_t classPattern) {
    const std::string_view table = classPattern == 0 ? "B_取扱物件" : "B_不要物件";
    for (const ExistsRewrite& rewrite : ExistsRewrites) {
        if (vb::InStr(p, rewrite.old, vbTextCompare) == 0) continue;
        p = vb::Replace(p, rewrite.old, vb::Replace(rewrite.replacement, "%T%", table), 1, 1,
                        vbTextCompare);
    }
    return p;
}
