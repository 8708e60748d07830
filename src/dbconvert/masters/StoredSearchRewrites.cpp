// Saved searches are stored as SQL text written for the old schema: the search conditions, the
// fixed keys and the rules. The new schema splits the property table by class into B_取扱物件 and
// B_不要物件, keeps picture presence and publication on the property row, tests map publication
// and price history with EXISTS, stores missing bus and walking times as Null and writes the
// building age and the customers' yield and building-date wishes in new forms. A property search is
// read in full and converted by cPropertySearchRewrite; one it cannot carry over is kept as stored
// and named. The customer rewrites find their conditions by pattern.
#include <algorithm>

#include "dbconvert/masters/cB13DbConvertCore.h"
#include "dbconvert/masters/cPropertySearchRewrite.h"
#include "dbconvert/masters/cSQLUtilities.h"
#include "platform/jet/Database.h"
#include "platform/regexp/RegExp.h"
#include "platform/vb/Strings.h"
#include "platform/vb/VbError.h"
#include "support/cLogger2.h"
#include "support/mErrorBlock.h"

using vb::vbTextCompare;

namespace {

// A yield bound, whole or with decimals (5 or 5.5), after its comparison in any blank spacing.
constexpr std::string_view Yield = R"(\s*(\d{1,}(?:\.\d+)?))";

struct YieldRewrite {
    std::string pattern;
    std::string_view replacement;
};

// Applied in this order, each to every place it matches: a range is taken before either of its
// bounds could be taken alone, and no new form matches an old one. A bound of 0 in a wish means
// "not set", so the new condition accepts a wish whose set bounds overlap the searched range.
const YieldRewrite YieldRewrites[] = {
    {R"(利回りmin\s*>=)" + std::string(Yield) + R"(\s+AND\s+利回りmax\s*<=)" + std::string(Yield),
     "((利回りmin>0 AND 利回りmax>0 AND 利回りmin<=$2 AND 利回りmax>=$1) OR"
     " (利回りmin>0 AND 利回りmax=0 AND 利回りmin<=$2) OR"
     " (利回りmin=0 AND 利回りmax>0 AND 利回りmax>=$1))"},
    {R"(利回りmin\s*>=)" + std::string(Yield),
     "((利回りmin>0 AND 利回りmax>0 AND 利回りmax>=$1) OR"
     " (利回りmin>0 AND 利回りmax=0) OR"
     " (利回りmin=0 AND 利回りmax>0 AND 利回りmax>=$1))"},
    {R"(利回りmax\s*<=)" + std::string(Yield),
     "((利回りmin>0 AND 利回りmax>0 AND 利回りmin<=$1) OR"
     " (利回りmin>0 AND 利回りmax=0 AND 利回りmin<=$1) OR"
     " (利回りmin=0 AND 利回りmax>0))"},
};

constexpr std::string_view BuildingDatePattern =
    R"(AND \(\(築年月min<='(\d{4}/\d{2})' AND 築年月max>='(\d{4}/\d{2})' AND 築年月min is Not NULL AND 築年月min <>'' AND 築年月max is Not NULL AND 築年月max <>''\) OR \(築年月min<='(\d{4}/\d{2})' AND 築年月min is Not NULL AND 築年月max='' OR 築年月max is NULL\) OR \(築年月max>='(\d{4}/\d{2})' AND 築年月max is Not NULL AND 築年月min='' OR 築年月min is NULL\)\))";
constexpr std::string_view BuildingDateReplacement =
    "AND ((築年月min<='$1' AND 築年月max>='$1') OR (築年月min<='$1' AND 築年月min<>'' AND 築年月max='') OR "
    "(築年月max>='$1' AND 築年月max<>'' AND 築年月min=''))";

// A CR LF pair, or a CR or LF alone, becomes one blank, so that words on two lines stay apart.
std::string LineBreaksToBlanks(std::string_view text) {
    std::string out = vb::Replace(text, "\r\n", " ");
    out = vb::Replace(out, "\r", " ");
    return vb::Replace(out, "\n", " ");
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
        return cPropertySearchRewrite::Converted(sql);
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

std::string cB13DbConvertCore::ChikunensuQueryFix(std::string p) { return cPropertySearchRewrite::BuildingAge(p); }

std::string cB13DbConvertCore::PhotoSearchQueryFix(const std::string& p) { return cPropertySearchRewrite::Pictures(p); }

std::string cB13DbConvertCore::BusTohoQueryFix(std::string p) { return cPropertySearchRewrite::Times(p); }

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
    return cPropertySearchRewrite::SavedQueries(p, classPattern == 0 ? "B_取扱物件" : "B_不要物件");
}
