// Saved searches are stored as SQL text written for the old schema: the search conditions, the
// fixed keys and the rules. The new schema splits the property table by class into B_取扱物件 and
// B_不要物件, keeps picture presence and publication on the property row, tests map publication
// and price history with EXISTS, stores missing bus and walking times as Null and writes the
// building age and the customers' yield and building-date wishes in new forms. A property search is
// read in full and converted by cPropertySearchRewrite; one it cannot carry over is kept as stored
// and named. The customer yield is read term by term, the building date found by its pattern.
#include <algorithm>
#include <optional>

#include "dbconvert/masters/cB13DbConvertCore.h"
#include "dbconvert/masters/cPropertySearchRewrite.h"
#include "dbconvert/masters/cSQLReader.h"
#include "dbconvert/masters/cSQLUtilities.h"
#include "dbconvert/masters/cTableRules.h"
#include "framework/cDbUtilities.h"
#include "platform/jet/Database.h"
#include "platform/regexp/RegExp.h"
#include "platform/vb/Strings.h"
#include "platform/vb/VbError.h"
#include "support/cLogger2.h"
#include "support/mErrorBlock.h"

using vb::vbTextCompare;

namespace {

// The wished yield searched for: a bound of 0 in a wish means "not set", so the new condition
// accepts a wish whose set bounds overlap the searched range.
std::string YieldRange(const std::string& low, const std::string& high) {
    return "((利回りmin>0 AND 利回りmax>0 AND 利回りmin<=" + high + " AND 利回りmax>=" + low + ") OR (利回りmin>0 AND 利回りmax=0 AND 利回りmin<=" +
           high + ") OR (利回りmin=0 AND 利回りmax>0 AND 利回りmax>=" + low + "))";
}
std::string YieldFrom(const std::string& low) {
    return "((利回りmin>0 AND 利回りmax>0 AND 利回りmax>=" + low + ") OR (利回りmin>0 AND 利回りmax=0) OR (利回りmin=0 AND 利回りmax>0 AND 利回りmax>=" +
           low + "))";
}
std::string YieldTo(const std::string& high) {
    return "((利回りmin>0 AND 利回りmax>0 AND 利回りmin<=" + high + ") OR (利回りmin>0 AND 利回りmax=0 AND 利回りmin<=" + high +
           ") OR (利回りmin=0 AND 利回りmax>0))";
}

using Condition = cSQLReader::Condition;

bool IsYieldField(const cSQLReader::Operand& o, std::string_view name) {
    return o.kind == cSQLReader::Operand::Kind::Field && vb::StrComp(o.name, name, vbTextCompare) == 0;
}

// Which bound of the wished yield a condition searches: "利回りmin>=n" or "n<=利回りmin" the lower
// (1), "利回りmax<=n" or "n>=利回りmax" the upper (2), anything else neither (0); the number as
// written in `value`.
int YieldBound(const cSQLReader& reader, const Condition& c, std::string& value) {
    if (c.kind != Condition::Kind::Term || c.written) return 0;
    const cSQLReader::Term t = reader.ReadTerm(c.tokens);
    if (t.right.size() != 1) return 0;
    const bool turned = t.left.kind == cSQLReader::Operand::Kind::Number;
    const cSQLReader::Operand& field = turned ? t.right[0] : t.left;
    const cSQLReader::Operand& number = turned ? t.left : t.right[0];
    if (number.kind != cSQLReader::Operand::Kind::Number) return 0;
    value = reader.Source(number.tokens);
    if (t.op == (turned ? "<=" : ">=") && IsYieldField(field, "利回りmin")) return 1;
    if (t.op == (turned ? ">=" : "<=") && IsYieldField(field, "利回りmax")) return 2;
    return 0;
}

// A test of a wished yield bound in any other form, which the new forms of the bounds beside it
// would leave meaning something else.
bool OtherYieldTest(const cSQLReader& reader, Condition& conditions) {
    bool other = false;
    cSQLReader::ForEachTerm(conditions, [&](Condition& c) {
        if (c.written) return;
        const std::vector<cSQLReader::Operand> fields = reader.ReadTerm(c.tokens).fields;
        other = other || std::any_of(fields.begin(), fields.end(), [](const cSQLReader::Operand& f) {
                    return IsYieldField(f, "利回りmin") || IsYieldField(f, "利回りmax");
                });
    });
    return other;
}

std::optional<std::string> YieldBoundsRewritten(const std::string& phrase);

// The yield bounds of the conditions in their new forms, a lower and an upper bound in one group of
// AND as one range, and those of the sub-queries' conditions; whether any was found. A bound under
// NOT raises error 5: the new form accepts the wishes that meet the range, and its negation is not
// what the old one found.
bool RewriteYieldBounds(const cSQLReader& reader, Condition& node, bool negated = false) {
    std::string low, high;
    if (node.kind == Condition::Kind::Term) {
        const int bound = YieldBound(reader, node, low);
        if (bound != 0 && negated)
            vb::Raise(vb::err::InvalidProcedureCall, "cB13DbConvertCore", "利回りの条件が NOT の中にあるため、検索を変換できません");
        if (bound != 0) {
            node.written = bound == 1 ? YieldFrom(low) : YieldTo(low);
            return true;
        }
        std::vector<cSQLReader::Replacement> inner;
        for (const cSQLReader::Range& sub : reader.ReadTerm(node.tokens).subQueries) {
            const cSQLReader::Statement s = reader.ReadStatement(sub);
            if (s.where.empty()) continue;
            const cSQLReader::Range where{s.where.first - 1, s.where.last};
            if (const std::optional<std::string> rewritten = YieldBoundsRewritten(reader.Source(where)))
                inner.push_back({where, *rewritten});
        }
        if (inner.empty()) return false;
        node.written = reader.Source(node.tokens, std::move(inner));
        return true;
    }
    bool changed = false;
    if (node.kind == Condition::Kind::And) {
        const auto lower = std::find_if(node.parts.begin(), node.parts.end(), [&](const Condition& c) { return YieldBound(reader, c, low) == 1; });
        const auto upper = std::find_if(node.parts.begin(), node.parts.end(), [&](const Condition& c) { return YieldBound(reader, c, high) == 2; });
        if (lower != node.parts.end() && upper != node.parts.end()) {
            YieldBound(reader, *lower, low);
            YieldBound(reader, *upper, high);
            lower->written = YieldRange(low, high);
            node.parts.erase(upper);
            changed = true;
        }
    }
    for (Condition& part : node.parts)
        changed = RewriteYieldBounds(reader, part, negated != (node.kind == Condition::Kind::Not)) || changed;
    if (node.kind == Condition::Kind::And && node.parts.size() == 1) {
        Condition only = std::move(node.parts.front());
        // The range is written in parentheses of its own.
        only.parenthesised = only.parenthesised || (node.parenthesised && !only.written);
        node = std::move(only);
    }
    return changed;
}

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

// The text ("... WHERE ...") with the yield bounds of its conditions in their new forms; none when
// it holds none.
std::optional<std::string> YieldBoundsRewritten(const std::string& phrase) {
    const cSQLReader reader(phrase);
    const std::size_t at = reader.Find(reader.All(), "WHERE");
    if (at == reader.All().last) return std::nullopt;
    Condition conditions = reader.ReadConditions({at + 1, reader.All().last});
    if (!RewriteYieldBounds(reader, conditions)) return std::nullopt;
    if (OtherYieldTest(reader, conditions))
        vb::Raise(vb::err::InvalidProcedureCall, "cB13DbConvertCore",
                  "利回りの条件に新しい形に読み替えられないものがあるため、検索を変換できません");
    return phrase.substr(0, reader.Tokens()[at].end) + " " + reader.Written(conditions);
}

}  // namespace

std::string cB13DbConvertCore::CustSearchQueryFix(const std::string& sql, const cPropertySearchRewrite::OldTables& held) {
    std::string failure;
    return CustSearchQueryFixWithReason(sql, failure, held);
}

std::string cB13DbConvertCore::CustSearchQueryFixWithReason(const std::string& sql, std::string& failure,
                                                            const cPropertySearchRewrite::OldTables& held) {
    failure.clear();
    if (vb::Trim(sql).empty()) return sql;
    try {
        // A text on other tables is carried as it is where its fields' values let it find the same.
        if (vb::InStr(sql, "顧客マスタ") == 0) {
            cPropertySearchRewrite::RequireFieldsCarried(sql, held);
            return sql;
        }
        // The phrases as the statement reader finds them: a WHERE or ORDER BY inside a sub-query is
        // the sub-query's. The WHERE part runs from the blank before its WHERE to the blank before
        // ORDER BY, or to the end of the text; the ORDER BY part from the blank before it on.
        const cSQLReader reader(sql);
        const cSQLReader::Statement s = reader.ReadStatement(reader.All());
        const auto blankBefore = [&](std::size_t keyword) { return keyword == 0 ? 0 : reader.Tokens()[keyword - 1].end; };
        const std::size_t orderAt = s.orderBy.empty() ? sql.size() : blankBefore(s.orderBy.first - 2);
        const std::size_t whereAt = s.where.empty() ? orderAt : blankBefore(s.where.first - 1);
        const std::string head = sql.substr(0, whereAt);
        std::string where = sql.substr(whereAt, orderAt - whereAt);
        std::string order = sql.substr(orderAt);
        regexp::RegExp re;
        re.Global(true);
        re.IgnoreCase(true);
        where = LineBreaksToBlanks(where);
        order = LineBreaksToBlanks(order);
        // The wished building date has a new form of its own; every other field is judged by its rule.
        re.Pattern(std::string(BuildingDatePattern));
        cPropertySearchRewrite::RequireFieldsCarried(head + re.Replace(where, "AND TRUE") + order, held);
        YieldBoundsRewritten(where);
        CustRimawariSearchQueryFix(re, where);
        CustChikuSearchQueryFix(re, where);
        return head + where + order;
    } catch (const vb::VbError& e) {
        WarnUnchanged("CustSearchQueryFix", sql, e);
        failure = e.Description();
        return sql;
    }
}

// Both the yield and the building-date steps report under the yield step's tag.
// The yield is read term by term, so that a bound is found in any letter case and spacing, bracketed,
// qualified and wherever it stands.
void cB13DbConvertCore::CustRimawariSearchQueryFix(regexp::RegExp&, std::string& where) {
    cLogger2& log = cLogger2::Instance();
    try {
        const std::optional<std::string> rewritten = YieldBoundsRewritten(where);
        if (!rewritten) return;
        log.DebugOut("利回り検索修正前：" + where);
        where = *rewritten;
        log.DebugOut("利回り検索修正後：" + where);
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

std::string cB13DbConvertCore::BukkenSearchQueryFix(const std::string& sql, const cPropertySearchRewrite::OldTables& held) {
    std::string failure;
    return BukkenSearchQueryFixWithReason(sql, failure, held);
}

std::string cB13DbConvertCore::BukkenSearchQueryFixWithReason(const std::string& sql, std::string& failure,
                                                              const cPropertySearchRewrite::OldTables& held) {
    failure.clear();
    if (vb::Trim(sql).empty()) return sql;
    try {
        // A search of other tables keeps them, judged by their rules all the same.
        if (vb::InStr(sql, "B_物件", vbTextCompare) == 0 && vb::InStr(sql, "棟物件", vbTextCompare) == 0) {
            cPropertySearchRewrite::RequireFieldsCarried(sql, held);
            return sql;
        }
        return cPropertySearchRewrite::Converted(sql, held);
    } catch (const vb::VbError& e) {
        WarnUnchanged("BukkenSearchQueryFix", sql, e);
        failure = e.Description();
        return sql;
    }
}

cPropertySearchRewrite::OldTables cB13DbConvertCore::OldDbTables() const {
    return [this](std::string_view name) {
        if (cDbUtilities::TableExists(OldDb(), name)) return true;
        // A saved query is a view, which no table list holds: the old schema's and the shop's own alike
        // are opened by their name, always as a name, never as a statement.
        if (name.find(']') != std::string_view::npos) return false;
        try {
            OldDb().CheckQuery("[" + std::string(name) + "]");
            return true;
        } catch (const vb::VbError&) {
            return false;
        }
    };
}

std::vector<jet::Database::StandIn> cB13DbConvertCore::LaterMembers(const std::string& sql) const {
    std::vector<jet::Database::StandIn> later;
    const cSQLReader reader(sql);
    for (const cSQLReader::Token& t : reader.Tokens()) {
        if (!t.isName()) continue;
        const std::string_view base = cTableRules::FamilyOf(t.text);
        const auto named = [&](const jet::Database::StandIn& s) { return vb::StrComp(s.table, t.text, vbTextCompare) == 0; };
        if (base.empty() || std::any_of(later.begin(), later.end(), named)) continue;
        if (cDbUtilities::TableExists(OldDb(), t.text) && !cDbUtilities::TableExists(NewDb(), t.text))
            later.push_back({t.text, std::string(base)});
    }
    return later;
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
        NewDb().CheckQuery(rewritten, LaterMembers(rewritten));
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
