#include "dbconvert/masters/cSQLUtilities.h"

#include <algorithm>
#include <cctype>
#include <optional>

#include "dbconvert/masters/cSQLReader.h"
#include "platform/vb/Strings.h"
#include "platform/vb/Utf8.h"
#include "platform/vb/VbError.h"

using vb::vbTextCompare;

namespace {

// The current-property forms of the list templates; each closed-property form is the same text
// with "取扱物件" replaced by "不要物件".
constexpr std::string_view Lst0 =
    "SELECT B_取扱物件.*,諸費用名1,諸費用額1,諸費用名2,諸費用額2,諸費用名3,諸費用額3,諸費用名4,諸費用額4,"
    "元付業者名,元付業者Tel,元付業者Fax,元付業者Email,元付業者URL,元付業者携帯電話,"
    "客付業者名,客付業者Tel,客付業者Fax,客付業者Email,客付業者URL,客付業者携帯電話,"
    "オーナー名,オーナーTel,オーナーFax,オーナーEmail,オーナーURL,オーナー携帯電話,"
    "接道種別1,位置指定1,接道方向1,幅員1,接面1,接道種別2,位置指定2,接道方向2,幅員2,接面2,"
    "接道種別3,位置指定3,接道方向3,幅員3,接面3,接道種別4,位置指定4,接道方向4,幅員4,接面4 "
    "FROM((((((((((B_取扱物件 "
    "LEFT JOIN Q_取扱物件諸費用1 ON B_取扱物件.物件番号=Q_取扱物件諸費用1.諸費用物件番号1) "
    "LEFT JOIN Q_取扱物件諸費用2 ON B_取扱物件.物件番号=Q_取扱物件諸費用2.諸費用物件番号2) "
    "LEFT JOIN Q_取扱物件諸費用3 ON B_取扱物件.物件番号=Q_取扱物件諸費用3.諸費用物件番号3) "
    "LEFT JOIN Q_取扱物件諸費用4 ON B_取扱物件.物件番号=Q_取扱物件諸費用4.諸費用物件番号4) "
    "LEFT JOIN Q_取扱物件接道1 ON B_取扱物件.物件番号=Q_取扱物件接道1.接道物件番号1) "
    "LEFT JOIN Q_取扱物件接道2 ON B_取扱物件.物件番号=Q_取扱物件接道2.接道物件番号2) "
    "LEFT JOIN Q_取扱物件接道3 ON B_取扱物件.物件番号=Q_取扱物件接道3.接道物件番号3) "
    "LEFT JOIN Q_取扱物件接道4 ON B_取扱物件.物件番号=Q_取扱物件接道4.接道物件番号4) "
    "LEFT JOIN Q_元付業者 ON B_取扱物件.元付業者No=Q_元付業者.元付業者番号) "
    "LEFT JOIN Q_客付業者 ON B_取扱物件.客付業者No=Q_客付業者.客付業者番号) "
    "LEFT JOIN Q_オーナー ON B_取扱物件.オーナーNo=Q_オーナー.オーナー番号";

constexpr std::string_view Mod0 =
    "SELECT B_取扱物件.*,元付業者名,元付業者Tel,元付業者Fax,元付業者Email,元付業者URL,元付業者携帯電話,"
    "客付業者名,客付業者Tel,客付業者Fax,客付業者Email,客付業者URL,客付業者携帯電話,"
    "オーナー名,オーナーTel,オーナーFax,オーナーEmail,オーナーURL,オーナー携帯電話 "
    "FROM((B_取扱物件 LEFT JOIN Q_元付業者 ON B_取扱物件.元付業者No=Q_元付業者.元付業者番号) "
    "LEFT JOIN Q_客付業者 ON B_取扱物件.客付業者No=Q_客付業者.客付業者番号) "
    "LEFT JOIN Q_オーナー ON B_取扱物件.オーナーNo=Q_オーナー.オーナー番号";

constexpr std::string_view Mch0 =
    "SELECT 物件番号,物件コード,種別,物件分類,種目,物件名,住所1,価格,土地面積,建物面積,特色,確認日,登録日,HP公開,"
    "公開オプション,和暦築年月,西暦築年月,小学校区,中学校区,現状・予想,利回り,評価点,元付業者名,元付業者Tel,"
    "オーナー名,オーナーTel,画像有無コード,画像公開方式 "
    "FROM(B_取扱物件 LEFT JOIN Q_元付業者 ON B_取扱物件.元付業者No=Q_元付業者.元付業者番号) "
    "LEFT JOIN Q_オーナー ON B_取扱物件.オーナーNo=Q_オーナー.オーナー番号";

constexpr std::string_view Adv0 =
    "SELECT B_取扱物件.*,接道種別1,位置指定1,接道方向1,幅員1,接面1,接道種別2,位置指定2,接道方向2,幅員2,接面2,"
    "接道種別3,位置指定3,接道方向3,幅員3,接面3,接道種別4,位置指定4,接道方向4,幅員4,接面4 "
    "FROM(((B_取扱物件 LEFT JOIN Q_取扱物件接道1 ON B_取扱物件.物件番号=Q_取扱物件接道1.接道物件番号1) "
    "LEFT JOIN Q_取扱物件接道2 ON B_取扱物件.物件番号=Q_取扱物件接道2.接道物件番号2) "
    "LEFT JOIN Q_取扱物件接道3 ON B_取扱物件.物件番号=Q_取扱物件接道3.接道物件番号3) "
    "LEFT JOIN Q_取扱物件接道4 ON B_取扱物件.物件番号=Q_取扱物件接道4.接道物件番号4";

constexpr std::string_view Tms0 =
    "SELECT [[ %DispColum% ]] FROM B_取扱物件 INNER JOIN 棟物件 ON B_取扱物件.物件番号=棟物件.物件番号 ";

constexpr std::string_view Mnt0 =
    "SELECT 物件番号,メモ,元付業者No,客付業者No,オーナーNo,元付業者名,客付業者名,オーナー名 "
    "FROM ((B_取扱物件 LEFT JOIN Q_元付業者 ON B_取扱物件.元付業者No=Q_元付業者.元付業者番号) "
    "LEFT JOIN Q_客付業者 ON B_取扱物件.客付業者No=Q_客付業者.客付業者番号) "
    "LEFT JOIN Q_オーナー ON B_取扱物件.オーナーNo=Q_オーナー.オーナー番号";

constexpr std::string_view Dtm0 =
    "SELECT 種別,物件分類,公開オプション,HP公開,確認日,物件番号,物件コード,登録日,種目,物件名,住所1,土地面積,"
    "建物面積,価格,元付業者名,元付業者Tel,特色,メモ,沿線,駅名,バス,徒歩,バス停種別,バス停名,バス停手段,"
    "バス停時間,区分,消費税 "
    "FROM B_取扱物件 LEFT JOIN Q_元付業者 ON B_取扱物件.元付業者No=Q_元付業者.元付業者番号";

constexpr std::string_view LstMoto =
    "SELECT 業者マスタ.*,B_通常.通常,B_商談中.商談中,B_成約.成約,B_売止め.売止め FROM (((業者マスタ "
    "LEFT JOIN [SELECT B_不要物件.元付業者No,COUNT(B_不要物件.元付業者No) AS 商談中 FROM B_不要物件 "
    "WHERE B_不要物件.物件分類=1 GROUP BY B_不要物件.元付業者No]. AS B_商談中 ON 業者マスタ.業者No=B_商談中.元付業者No) "
    "LEFT JOIN [SELECT B_不要物件.元付業者No,COUNT(B_不要物件.元付業者No) AS 成約 FROM B_不要物件 "
    "WHERE B_不要物件.物件分類=2 GROUP BY B_不要物件.元付業者No]. AS B_成約 ON 業者マスタ.業者No=B_成約.元付業者No) "
    "LEFT JOIN [SELECT B_不要物件.元付業者No,COUNT(B_不要物件.元付業者No) AS 売止め FROM B_不要物件 "
    "WHERE B_不要物件.物件分類=3 GROUP BY B_不要物件.元付業者No]. AS B_売止め ON 業者マスタ.業者No=B_売止め.元付業者No) "
    "LEFT JOIN [SELECT B_取扱物件.元付業者No,COUNT(B_取扱物件.元付業者No) AS 通常 FROM B_取扱物件 "
    "WHERE B_取扱物件.物件分類=0 GROUP BY B_取扱物件.元付業者No]. AS B_通常 ON 業者マスタ.業者No=B_通常.元付業者No";

// The position of the parenthesis that closes the one at `open`; 0 when none does.
std::int32_t MatchingParenthesis(const std::string& text, std::int32_t open) {
    std::int32_t position = 0, depth = 0;
    for (const unsigned char c : text) {
        if ((c & 0xC0) != 0x80) ++position;  // a character starts here
        if (position < open) continue;
        if (c == '(') ++depth;
        if (c == ')' && --depth == 0) return position;
    }
    return 0;
}

std::string Closed(std::string_view current) { return vb::Replace(current, "取扱物件", "不要物件"); }

std::string TrimmedWithoutLineBreaks(std::string_view text) {
    return vb::Trim(cSQLUtilities::WithoutLineBreaks(text));
}

// The text with each character of a quoted text, quotes included, replaced by one control
// character: a search in it finds only what stands outside quotes, at the character position it has
// in the text.
std::string QuotesMasked(std::string_view text) {
    std::string out;
    out.reserve(text.size());
    char quote = 0;
    for (std::size_t i = 0; i < text.size();) {
        const auto c = static_cast<unsigned char>(text[i]);
        // Counted as the string functions count characters, so that positions agree.
        const std::size_t length = vb::utf8::CharSize(text, i);
        if (quote != 0 || c == '\'' || c == '"') {
            if (quote == 0) quote = static_cast<char>(c);
            else if (static_cast<char>(c) == quote) quote = 0;
            out += '\x01';
        } else {
            out.append(text.substr(i, length));
        }
        i += length;
    }
    return out;
}

using Reader = cSQLReader;
using Condition = cSQLReader::Condition;

// The conditions of a query's own WHERE phrase, up to its own GROUP BY; none when it has no WHERE.
std::optional<Condition> OwnConditions(const Reader& reader) {
    const Reader::Range all = reader.All();
    const std::size_t where = reader.Find(all, "WHERE");
    if (where == all.last) return std::nullopt;
    return reader.ReadConditions({where + 1, reader.Find({where + 1, all.last}, "GROUP BY")});
}

// A node every row of the result satisfies term by term: a term, or a group of terms joined by AND.
bool IsAndChain(const Condition& node) {
    return node.kind == Condition::Kind::Term || node.kind == Condition::Kind::And;
}

// The kind or class that a term names in the forms the rewrite takes out and sets again:
// "種別=n" with n from 0 to 4, "物件分類=n" with n from 0 to 3, "物件分類<>0" (every closed class, 4),
// the field unqualified, with or without brackets, blanks anywhere. Any other term reads as no
// value (-1).
std::int32_t ReadValue(const Reader& reader, const Condition& term, std::string_view field) {
    if (term.kind != Condition::Kind::Term) return -1;
    const Reader::Range r = term.tokens;
    if (r.last - r.first != 3) return -1;
    const Reader::Token& name = reader.Tokens()[r.first];
    const Reader::Token& value = reader.Tokens()[r.first + 2];
    if (!(name.isName() && name.text == field) || value.kind != Reader::Token::Number || value.text.size() != 1) return -1;
    const bool notEqual = reader.IsSymbol(r.first + 1, "<>");
    if (!notEqual && !reader.IsSymbol(r.first + 1, "=")) return -1;
    const std::int32_t n = value.text[0] - '0';
    if (field == "種別") return !notEqual && n <= 4 ? n : -1;
    if (notEqual) return n == 0 ? 4 : -1;
    return n <= 3 ? n : -1;
}

// Visits every term of the AND chain that the conditions form at their top level, groups of AND
// inside it included; conditions joined by OR at their top level have no such chain.
template <typename Visit>
void ForEachChainTerm(const Condition& chain, const Visit& visit) {
    if (chain.kind == Condition::Kind::Term) {
        visit(chain);
        return;
    }
    for (const Condition& part : chain.parts) {
        if (IsAndChain(part)) ForEachChainTerm(part, visit);
        else visit(part);
    }
}

}  // namespace

cSQLUtilities::cSQLUtilities() {
    // Each template in its current-property form (stem, 0, child) and its closed-property form
    // (stem, 1, child), in the order the application lists them.
    const auto pair = [this](std::string_view stem, std::string_view current, std::string_view child = {}) {
        AddQueryCollection(std::string(stem) + "0" + std::string(child), current);
        AddQueryCollection(std::string(stem) + "1" + std::string(child), Closed(current));
    };
    pair("lst", Lst0);
    pair("mod", Mod0);
    pair("mch", Mch0);
    pair("mchlst", "SELECT 物件番号 FROM B_取扱物件");
    pair("adv", Adv0);
    static constexpr std::string_view children[][2] = {{"", ""}, {"-諸費用", "諸費用"}, {"-接道", "接道"}};
    for (const auto& [child, table] : children) pair("std", "SELECT * FROM B_取扱物件" + std::string(table), child);
    for (const auto& [child, table] : children) pair("tbl", "B_取扱物件" + std::string(table), child);
    pair("tms", Tms0);
    pair("mnt", Mnt0);
    pair("dtm", Dtm0);
    AddQueryCollection("lst-moto", LstMoto);
    AddQueryCollection("lst-owner", vb::Replace(LstMoto, "元付業者No", "オーナーNo"));
}

void cSQLUtilities::AddQueryCollection(std::string_view name, std::string_view text) {
    templates_.Add(std::string(text), name);
}

void cSQLUtilities::RemoveQueryCollection(std::string_view name) {
    if (templates_.Count() > 0) templates_.Remove(name);
}

void cSQLUtilities::EditQueryCollection(std::string_view name, std::string_view text) {
    RemoveQueryCollection(name);
    AddQueryCollection(name, text);
}

std::string cSQLUtilities::GetQueryCollection(std::string_view name) const {
    return templates_.Count() > 0 ? templates_.Item(name) : std::string();
}

std::int32_t cSQLUtilities::ClassGroup() const {
    if (classPattern_ == 0) return 0;
    return classPattern_ == 5 ? 2 : 1;
}

std::string cSQLUtilities::WithoutLineBreaks(std::string_view text) { return vb::Replace(text, "\r\n", " "); }

std::int32_t cSQLUtilities::SearchToken(std::string_view text, const std::vector<std::string_view>& tokens) {
    const std::string outside = QuotesMasked(text);
    for (std::string_view token : tokens)
        if (const std::int32_t p = vb::InStr(outside, token, vbTextCompare); p > 0) return p;
    return 0;
}

// Every parenthesised sub-query counts, however the old installation or a rewrite wrote it:
// "IN ((SELECT ...))", "IN (SELECT ...)", "EXISTS ( SELECT ...)"; one that never closes runs to the end.
bool cSQLUtilities::HasSubQuery(std::string_view text, std::int32_t target, std::int32_t start) {
    const std::string t = WithoutLineBreaks(text);
    for (std::int32_t s = vb::InStr(start, t, "("); s > 0 && s < target; s = vb::InStr(s + 1, t, "(")) {
        if (vb::StrComp(vb::Left(vb::LTrim(vb::Mid(t, s + 1)), 6), "SELECT", vbTextCompare) != 0) continue;
        const std::int32_t e = MatchingParenthesis(t, s);
        if (e == 0 || target < e) return true;
    }
    return false;
}

std::int32_t cSQLUtilities::HasToken(std::string_view text, std::string_view token) {
    const std::string t = QuotesMasked(WithoutLineBreaks(text));
    if (t.empty()) return 0;
    for (std::int32_t p = vb::InStr(t, token, vbTextCompare); p > 0;
         p = vb::InStr(p + vb::Len(token), t, token, vbTextCompare))
        if (!HasSubQuery(t, p, 1)) return p;
    return 0;
}

std::string cSQLUtilities::GetSortOrderPhrase(std::string_view text) {
    const std::string t = TrimmedWithoutLineBreaks(text);
    const std::int32_t p = SearchToken(t, {"ORDER BY"});
    return p > 0 ? vb::Trim(vb::Mid(t, p)) : std::string();
}

std::string cSQLUtilities::GetWherePhrase(std::string_view text) {
    const std::string t = TrimmedWithoutLineBreaks(text);
    const std::int32_t s = SearchToken(t, {"WHERE", "GROUP BY"});
    if (s == 0) return {};
    const std::int32_t o = SearchToken(t, {"ORDER BY"});
    // An ORDER BY before the start (inside a sub-query) gives a negative length: error 5.
    return vb::Trim(o == 0 ? vb::Mid(t, s) : vb::Mid(t, s, o - s - 1));
}

std::string cSQLUtilities::GetFromPhrase(std::string_view text) {
    const std::string t = TrimmedWithoutLineBreaks(text);
    const std::int32_t s = SearchToken(t, {"FROM"});
    if (s == 0) return {};
    const std::int32_t e = SearchToken(t, {"WHERE", "GROUP BY"});
    return vb::Trim(e == 0 ? vb::Mid(t, s) : vb::Mid(t, s, e - s - 1));
}

std::string cSQLUtilities::GetSelectPhrase(std::string_view text) {
    const std::string t = TrimmedWithoutLineBreaks(text);
    const std::int32_t s = SearchToken(t, {"SELECT"});
    const std::int32_t f = SearchToken(t, {"FROM"});
    if (s == 0 || f == 0) return {};
    return vb::Trim(vb::Mid(t, s, f - s));
}

std::vector<std::string> cSQLUtilities::GetUnionPhrase(std::string_view text) {
    std::vector<std::string> queries;
    for (const std::string& piece : vb::Split(TrimmedWithoutLineBreaks(text), "UNION")) {
        std::string query = vb::Trim(piece);
        if (query.empty()) continue;
        if (vb::StrComp(vb::Left(query, 4), "ALL ", vbTextCompare) == 0) query = vb::Trim(vb::Mid(query, 5));
        queries.push_back(std::move(query));
    }
    return queries;
}

std::string cSQLUtilities::RemoveSortOrder(std::string_view text) {
    const std::string phrase = GetSortOrderPhrase(text);
    if (phrase.empty()) return vb::Trim(text);
    return vb::Trim(vb::Replace(text, phrase, ""));
}

std::string cSQLUtilities::RemoveWhereSortOrder(std::string_view text) {
    const std::string rest = RemoveSortOrder(text);
    const std::string where = GetWherePhrase(rest);
    return vb::Trim(where.empty() ? rest : vb::Replace(rest, where, ""));
}

std::string cSQLUtilities::MergeQuery(std::string_view select, std::string_view from, std::string_view where,
                                      std::string_view sort, std::string_view select2, std::string_view from2,
                                      bool distinct) {
    const std::string s = TrimmedWithoutLineBreaks(select), f = TrimmedWithoutLineBreaks(from),
                      w = TrimmedWithoutLineBreaks(where), o = TrimmedWithoutLineBreaks(sort),
                      s2 = TrimmedWithoutLineBreaks(select2), f2 = TrimmedWithoutLineBreaks(from2);
    std::string q = s + " " + f;
    if (!w.empty()) q += " " + w;
    if (!s2.empty() && !f2.empty()) {
        q += " UNION " + std::string(distinct ? "" : "ALL ") + s2 + " " + f2;
        if (!w.empty()) q += " " + w;
    }
    if (!o.empty()) q += " " + o;
    return q;
}

std::string cSQLUtilities::JoinSortOrder(std::string_view fields, std::string_view direction,
                                         std::string_view defaults) {
    std::string joined;
    for (const std::string& field : vb::Split(fields, ",")) {
        if (!joined.empty()) joined += ",";
        joined += field + " " + std::string(direction);
    }
    return joined.empty() ? std::string(defaults) + " " + std::string(direction) : joined;
}

std::string cSQLUtilities::MergeSortOrder(std::string_view query, std::string_view fields, std::string_view direction,
                                          std::string_view defaults) {
    std::string sort(fields);
    if (sort.empty()) {
        sort = defaults;
    } else {
        for (const std::string& field : vb::Split(defaults, ","))
            if (vb::InStr(sort, field, vbTextCompare) == 0) sort += "," + field;
    }
    return WithoutLineBreaks(query) + " ORDER BY " + JoinSortOrder(sort, direction, defaults);
}

void cSQLUtilities::SplitSortOrder(std::string_view text, std::string& fields, std::string& direction) {
    const std::string t = vb::Trim(vb::Replace(text, "ORDER BY", "", 1, -1, vbTextCompare));
    std::vector<std::string> names;
    for (const std::string& piece : vb::Split(t, ",")) {
        if (piece.empty()) continue;
        names.push_back(vb::Trim(vb::Replace(vb::Replace(piece, "ASC", ""), "DESC", "")));
    }
    fields = vb::Join(names, ",");
    direction.clear();
    if (const std::int32_t p = vb::InStr(t, "ASC", vbTextCompare); p > 0)
        direction = vb::Mid(t, p, 3);
    else if (const std::int32_t q = vb::InStr(t, "DESC", vbTextCompare); q > 0)
        direction = vb::Mid(t, q, 4);
}

std::int32_t cSQLUtilities::DigitAfter(std::string_view text, const std::vector<std::string>& patterns) {
    for (const std::string& pattern : patterns) {
        const std::int32_t p = vb::InStr(text, pattern);
        if (p == 0) continue;
        const std::string rest = vb::Mid(text, p);
        const auto digit = std::find_if(rest.begin(), rest.end(), [](char c) { return c >= '0' && c <= '9'; });
        if (digit != rest.end()) return *digit - '0';
    }
    return -1;
}

std::int32_t cSQLUtilities::GetSyubetuValueQuery(std::string_view text) {
    if (text.empty()) return -1;
    const std::int32_t kind = DigitAfter(text, {" 種別=", " 種別 ="});
    return kind >= 0 ? kind : 5;
}

std::int32_t cSQLUtilities::GetClassValueQuery(std::string_view text) {
    if (text.empty()) return -1;
    if (const std::int32_t named = DigitAfter(text, {" 物件分類=", " 物件分類 ="}); named >= 0) return named;
    if (vb::InStr(text, " UNION ", vbTextCompare) > 0) return 5;
    if (vb::InStr(text, "B_取扱物件", vbTextCompare) > 0) return 0;
    if (vb::InStr(text, "B_不要物件", vbTextCompare) > 0) return 4;
    return -1;
}

std::string cSQLUtilities::RebuildClass(std::string_view query, bool distinct) const {
    std::string t = TrimmedWithoutLineBreaks(query);
    std::string tail;
    if (!t.empty()) {
        t = RemoveSortOrder(t);
        // The query's own GROUP BY: a sub-query's stays where it stands.
        if (const std::int32_t g = HasToken(t, "GROUP BY"); g > 0) {
            tail = vb::Trim(vb::Mid(t, g));
            t = vb::Replace(t, tail, "");
        }
    }
    t = RemoveConditions(t, "物件分類=,物件分類<,物件分類>,種別=,種別<,種別>", ' ');
    if ((syubetu_ >= 0 && syubetu_ <= 4) || (classPattern_ >= 1 && classPattern_ <= 3)) t = GroupedConditions(t);
    const auto addCondition = [&t](std::string_view field, std::int32_t value) {
        t += (HasToken(t, "WHERE") == 0 ? " WHERE " : " AND ") + std::string(field) + "=" + std::to_string(value);
    };
    if (syubetu_ >= 0 && syubetu_ <= 4) addCondition("種別", syubetu_);
    if (classPattern_ >= 1 && classPattern_ <= 3) addCondition("物件分類", classPattern_);
    if (!tail.empty()) t += " " + tail;
    return ChangeTableFromClass(t, distinct);
}

std::string cSQLUtilities::ChangeTableFromClass(std::string_view query, bool distinct) const {
    const std::string current = vb::Replace(query, "_不要物件", "_取扱物件");
    const std::string closed = vb::Replace(query, "_取扱物件", "_不要物件");
    switch (ClassGroup()) {
    case 0: return current;
    case 1: return closed;
    default: return current + " UNION " + (distinct ? "" : "ALL ") + closed;
    }
}

// A condition is removed only where taking it out and setting it again keeps what the query finds:
// a term of the AND chain at the top level of the query's own conditions, in a form ReadValue
// reads. A condition under OR or NOT, a comparison of another form, a longer or qualified field
// name (バス停種別, B_取扱物件.種別) and a sub-query's conditions stay as written. The condition goes
// with its joining word and, when its group is left empty, with the group's parentheses. The
// separator is the blank the query is written with.
std::string cSQLUtilities::RemoveConditions(std::string_view text, std::string_view fields, char separator) {
    const Reader reader(vb::Trim(text));
    const std::size_t where = reader.Find(reader.All(), "WHERE");
    if (where == reader.All().last) return reader.Text();
    // A WHERE that opens the text stands in no query.
    if (where == 0) vb::Raise(vb::err::InvalidProcedureCall, "cSQLUtilities");
    const std::string head = reader.Source({0, where});
    Condition conditions = reader.ReadConditions({where + 1, reader.All().last});
    std::vector<std::string> names;
    for (const std::string& prefix : vb::Split(fields, ",")) {
        const std::string name = prefix.substr(0, prefix.find_first_of("=<>"));
        if (!name.empty() && std::find(names.begin(), names.end(), name) == names.end()) names.push_back(name);
    }
    const auto named = [&](const Condition& term) {
        return std::any_of(names.begin(), names.end(), [&](const std::string& f) { return ReadValue(reader, term, f) >= 0; });
    };
    if (!cSQLReader::Prune(conditions, named)) return head;
    return head + separator + "WHERE" + separator + reader.Written(conditions);
}

namespace {

// Whether the sub-query [first, last) (from SELECT on) is tested as "物件番号 IN" or "物件番号 NOT IN"
// and gives the numbers of its own rows, the number written alone or qualified by the table.
bool TestsTheRowsNumber(const Reader& reader, Reader::Range sub, std::string_view table) {
    const auto number = [&](const Reader::Operand& o) {
        return o.kind == Reader::Operand::Kind::Field && o.name == "物件番号" &&
               (o.qualifier.empty() || vb::StrComp(o.qualifier, table, vb::vbTextCompare) == 0);
    };
    // The words before the sub-query: "... 物件番号 [NOT] IN (" or "IN ((".
    std::size_t at = sub.first - 1;
    if (reader.IsSymbol(at - 1, "(")) --at;
    if (at < 2 || !reader.Is(at - 1, "IN")) return false;
    std::size_t field = at - 1;
    if (reader.Is(field - 1, "NOT")) --field;
    std::size_t start = field - 1;
    if (start >= 2 && (reader.IsSymbol(start - 1, ".") || reader.IsSymbol(start - 1, "!"))) start -= 2;
    try {
        if (!number(reader.ReadExpression({start, field}))) return false;
        const Reader::Statement inner = reader.ReadStatement(sub);
        const std::vector<Reader::Range> columns = reader.Items(inner.columns);
        return columns.size() == 1 && number(reader.ReadExpression(columns.front()));
    } catch (const vb::VbError&) {
        return false;
    }
}

}  // namespace

bool cSQLUtilities::SubQueriesOnTableTestTheRow(std::string_view text, std::string_view table) {
    const Reader reader{std::string(text)};
    const Reader::Range all = reader.All();
    for (std::size_t i = all.first; i < all.last; ++i) {
        if (!reader.SubQueryAt(i)) continue;
        const Reader::Range sub{i + 1, reader.Closing(i, all)};
        if (reader.NamesTable(sub, table) && !TestsTheRowsNumber(reader, sub, table)) return false;
    }
    return true;
}

cSQLUtilities::ClassTerms cSQLUtilities::ReadClassTerms(std::string_view phrase) {
    ClassTerms read;
    const Reader reader{std::string(phrase)};
    const std::optional<Condition> conditions = OwnConditions(reader);
    if (!conditions || !IsAndChain(*conditions)) return read;
    bool kindRead = false, classRead = false;
    ForEachChainTerm(*conditions, [&](const Condition& term) {
        const auto take = [](std::int32_t value, bool& seen, std::int32_t& into) {
            if (value < 0) return;
            // Two different values found nothing in the old table; set again, one would find rows.
            if (seen && into != value)
                vb::Raise(vb::err::InvalidProcedureCall, "cSQLUtilities",
                          "種別または物件分類の条件が同じ検索に異なる値で二つ以上あります");
            seen = true;
            into = value;
        };
        take(ReadValue(reader, term, "種別"), kindRead, read.kind);
        take(ReadValue(reader, term, "物件分類"), classRead, read.classPattern);
    });
    return read;
}

// Conditions joined by OR at the outermost level are put in parentheses, so that a condition
// appended with AND applies to every one of them.
std::string cSQLUtilities::GroupedConditions(std::string_view query) {
    const Reader reader{std::string(query)};
    const std::optional<Condition> conditions = OwnConditions(reader);
    if (!conditions || conditions->kind != Condition::Kind::Or || conditions->parenthesised) return reader.Text();
    const std::size_t where = reader.Find(reader.All(), "WHERE");
    return reader.Source({0, where}) + " WHERE (" + reader.Written(*conditions) + ")";
}
