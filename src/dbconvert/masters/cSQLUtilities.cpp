#include "dbconvert/masters/cSQLUtilities.h"

#include <algorithm>
#include <cctype>

#include "platform/vb/Strings.h"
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

// The conditions of a WHERE phrase as terms joined by AND and OR, each a condition of its own or a
// parenthesised group of them, so that one can be taken out together with its joining word and the
// parentheses stay balanced. A parenthesis that belongs to a condition (a function, an IN list, a
// sub-query) stays inside that condition.
struct Term {
    bool negated = false;
    bool isGroup = false;
    std::string text;             // the condition as written, when not a group
    std::vector<Term> terms;      // a group's terms
    std::vector<std::string> joiners;  // joiners[i] stands between terms[i] and terms[i + 1]
};

bool IsWordByte(char c) {
    const auto u = static_cast<unsigned char>(c);
    return u >= 0x80 || std::isalnum(u) || c == '_' || c == '.';
}

// Whether the keyword stands at pos as a word of its own, ignoring case.
bool KeywordAt(std::string_view text, std::size_t pos, std::string_view keyword) {
    if (pos + keyword.size() > text.size()) return false;
    for (std::size_t i = 0; i < keyword.size(); ++i)
        if (std::toupper(static_cast<unsigned char>(text[pos + i])) != keyword[i]) return false;
    if (pos > 0 && IsWordByte(text[pos - 1])) return false;
    return pos + keyword.size() == text.size() || !IsWordByte(text[pos + keyword.size()]);
}

// Past a quoted text or a bracketed name that starts at pos; pos itself otherwise.
std::size_t SkipQuoted(std::string_view text, std::size_t pos) {
    const char open = text[pos];
    const char close = open == '[' ? ']' : open;
    if (open != '\'' && open != '"' && open != '[') return pos;
    std::size_t end = text.find(close, pos + 1);
    if (end == std::string_view::npos) vb::Raise(vb::err::InvalidProcedureCall, "cSQLUtilities");
    return end;
}

class ConditionParser {
public:
    explicit ConditionParser(std::string_view text) : text_(text) {}

    Term Parse() {
        Term all = Group();
        SkipBlanks();
        if (pos_ != text_.size()) Fail();
        return all;
    }

private:
    [[noreturn]] static void Fail() { vb::Raise(vb::err::InvalidProcedureCall, "cSQLUtilities"); }

    void SkipBlanks() {
        while (pos_ < text_.size() && (text_[pos_] == ' ' || text_[pos_] == '\t')) ++pos_;
    }

    std::string Joiner() {
        SkipBlanks();
        for (std::string_view joiner : {"AND", "OR"})
            if (KeywordAt(text_, pos_, joiner)) {
                pos_ += joiner.size();
                return std::string(joiner);
            }
        return {};
    }

    Term Group() {
        Term group;
        group.isGroup = true;
        group.terms.push_back(One());
        for (std::string joiner = Joiner(); !joiner.empty(); joiner = Joiner()) {
            group.joiners.push_back(joiner);
            group.terms.push_back(One());
        }
        return group;
    }

    Term One() {
        SkipBlanks();
        Term term;
        if (KeywordAt(text_, pos_, "NOT")) {
            term.negated = true;
            pos_ += 3;
            SkipBlanks();
        }
        if (pos_ < text_.size() && text_[pos_] == '(') {
            const std::size_t start = pos_;
            try {
                ++pos_;
                Term inner = Group();
                SkipBlanks();
                if (pos_ < text_.size() && text_[pos_] == ')') {
                    ++pos_;
                    const std::size_t after = pos_;
                    SkipBlanks();
                    if (pos_ == text_.size() || text_[pos_] == ')' || KeywordAt(text_, pos_, "AND") ||
                        KeywordAt(text_, pos_, "OR")) {
                        pos_ = after;
                        inner.negated = term.negated;
                        return inner;
                    }
                }
            } catch (const vb::VbError&) {
            }
            // Parentheses that open a condition rather than a group, as in "(価格)>100".
            pos_ = start;
        }
        term.text = Condition();
        return term;
    }

    // Up to the next AND or OR outside parentheses, or up to the parenthesis that closes the group.
    std::string Condition() {
        const std::size_t start = pos_;
        int depth = 0;
        bool between = false;
        for (; pos_ < text_.size(); ++pos_) {
            const char c = text_[pos_];
            if (c == '(') ++depth;
            else if (c == ')') {
                if (depth == 0) break;
                --depth;
            } else if (c == '\'' || c == '"' || c == '[') {
                pos_ = SkipQuoted(text_, pos_);
            } else if (depth == 0) {
                if (KeywordAt(text_, pos_, "BETWEEN")) between = true;
                else if (KeywordAt(text_, pos_, "AND") && between) between = false;
                else if (KeywordAt(text_, pos_, "AND") || KeywordAt(text_, pos_, "OR")) break;
            }
        }
        if (depth != 0) Fail();
        std::string condition = vb::Trim(text_.substr(start, pos_ - start));
        if (condition.empty()) Fail();
        return condition;
    }

    std::string_view text_;
    std::size_t pos_ = 0;
};

// Whether the condition compares the field itself with one of the operators: "種別=1", "種別 <>0".
bool OnField(const std::string& condition, const std::vector<std::string>& prefixes) {
    for (const std::string& prefix : prefixes) {
        const std::size_t name = prefix.find_first_of("=<>");
        if (name == 0 || name == std::string::npos || !condition.starts_with(prefix.substr(0, name))) continue;
        std::size_t op = name;
        while (op < condition.size() && condition[op] == ' ') ++op;
        if (condition.compare(op, prefix.size() - name, prefix, name) == 0) return true;
    }
    return false;
}

// Takes out every condition on the fields; a group left empty goes with its joiner. True when one
// of its terms is left.
bool Prune(Term& group, const std::vector<std::string>& prefixes) {
    std::vector<Term> terms;
    std::vector<std::string> joiners;
    for (std::size_t i = 0; i < group.terms.size(); ++i) {
        Term& term = group.terms[i];
        const bool keep = term.isGroup ? Prune(term, prefixes) : !OnField(term.text, prefixes);
        if (!keep) continue;
        // A term joins the one kept before it by its own joiner; the first kept term has none.
        if (!terms.empty()) joiners.push_back(group.joiners[i - 1]);
        terms.push_back(std::move(term));
    }
    group.terms = std::move(terms);
    group.joiners = std::move(joiners);
    return !group.terms.empty();
}

std::string Written(const Term& term, bool outermost = false) {
    std::string text = term.negated ? "NOT " : "";
    if (!term.isGroup) return text + term.text;
    std::string inner;
    for (std::size_t i = 0; i < term.terms.size(); ++i)
        inner += (i ? " " + term.joiners[i - 1] + " " : "") + Written(term.terms[i]);
    return outermost ? inner : text + "(" + inner + ")";
}

// Where the query's own WHERE stands (0-based), outside parentheses, quotes and brackets; npos when none.
std::size_t OwnWhere(std::string_view text) {
    int depth = 0;
    for (std::size_t i = 0; i < text.size(); ++i) {
        const char c = text[i];
        if (c == '(') ++depth;
        else if (c == ')') --depth;
        else if (c == '\'' || c == '"' || c == '[') i = SkipQuoted(text, i);
        else if (depth == 0 && KeywordAt(text, i, "WHERE")) return i;
    }
    return std::string_view::npos;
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
    for (std::string_view token : tokens)
        if (const std::int32_t p = vb::InStr(text, token, vbTextCompare); p > 0) return p;
    return 0;
}

// Every parenthesised sub-query counts, however the old installation or a rewrite wrote it:
// "IN ((SELECT ...))", "IN (SELECT ...)", "EXISTS (SELECT ...)"; one that never closes runs to the end.
bool cSQLUtilities::HasSubQuery(std::string_view text, std::int32_t target, std::int32_t start) {
    const std::string t = WithoutLineBreaks(text);
    for (std::int32_t s = vb::InStr(start, t, "(SELECT", vbTextCompare); s > 0 && s < target;
         s = vb::InStr(s + 1, t, "(SELECT", vbTextCompare)) {
        const std::int32_t e = MatchingParenthesis(t, s);
        if (e == 0 || target < e) return true;
    }
    return false;
}

std::int32_t cSQLUtilities::HasToken(std::string_view text, std::string_view token) {
    const std::string t = WithoutLineBreaks(text);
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
        if (const std::int32_t g = SearchToken(t, {"GROUP BY"}); g > 0) {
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

// A condition is removed only on the field itself and only among the query's own conditions: the
// name must not be the end of a longer one or qualified (a condition on バス停種別 stays when 種別
// is removed), and a sub-query's conditions are its own. The condition goes with its joining word
// and, when its group is left empty, with the group's parentheses, so what stays is the same
// search without it. The separator is the blank the query is written with.
std::string cSQLUtilities::RemoveConditions(std::string_view text, std::string_view fields, char separator) {
    const std::string t = vb::Trim(text);
    const std::size_t where = OwnWhere(t);
    if (where == std::string::npos) return t;
    // A WHERE that opens the text stands in no query.
    if (where == 0) vb::Raise(vb::err::InvalidProcedureCall, "cSQLUtilities");
    const std::string head = vb::Trim(t.substr(0, where));
    Term conditions = ConditionParser(std::string_view(t).substr(where + 5)).Parse();
    if (!Prune(conditions, vb::Split(fields, ","))) return head;
    return head + separator + "WHERE" + separator + Written(conditions, true);
}

// Conditions joined by OR at the outermost level are put in parentheses, so that a condition
// appended with AND applies to every one of them.
std::string cSQLUtilities::GroupedConditions(std::string_view query) {
    const std::string t(query);
    const std::size_t where = OwnWhere(t);
    if (where == std::string::npos) return t;
    const Term conditions = ConditionParser(std::string_view(t).substr(where + 5)).Parse();
    const bool anyOr = std::find(conditions.joiners.begin(), conditions.joiners.end(), "OR") != conditions.joiners.end();
    if (!anyOr) return t;
    return vb::Trim(t.substr(0, where)) + " WHERE (" + Written(conditions, true) + ")";
}
