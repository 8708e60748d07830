#include "dbconvert/masters/cSQLUtilities.h"

#include <algorithm>
#include <cctype>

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

constexpr std::string_view IdeographicSpace = "\xE3\x80\x80";

// The length of the blank at pos: an ASCII blank, a tab or line break, or a full-width blank; 0
// when none stands there.
std::size_t BlankAt(std::string_view text, std::size_t pos) {
    if (pos >= text.size()) return 0;
    const char c = text[pos];
    if (c == ' ' || c == '\t' || c == '\r' || c == '\n') return 1;
    return text.substr(pos, IdeographicSpace.size()) == IdeographicSpace ? IdeographicSpace.size() : 0;
}

// Whether the blank that ends just before pos is a full-width one.
bool FullWidthBlankBefore(std::string_view text, std::size_t pos) {
    return pos >= IdeographicSpace.size() && text.substr(pos - IdeographicSpace.size(), IdeographicSpace.size()) == IdeographicSpace;
}

// The text without blanks of either kind at its ends.
std::string_view TrimmedBlanks(std::string_view text) {
    while (!text.empty() && BlankAt(text, 0) > 0) text.remove_prefix(BlankAt(text, 0));
    for (bool cut = true; cut && !text.empty();) {
        cut = false;
        if (BlankAt(text, text.size() - 1) == 1) {
            text.remove_suffix(1);
            cut = true;
        } else if (FullWidthBlankBefore(text, text.size())) {
            text.remove_suffix(IdeographicSpace.size());
            cut = true;
        }
    }
    return text;
}

bool IsWordByte(char c) {
    const auto u = static_cast<unsigned char>(c);
    return u >= 0x80 || std::isalnum(u) || c == '_' || c == '.';
}

// Whether a word ends just before pos, or goes on from pos; a full-width blank is no word.
bool WordBefore(std::string_view text, std::size_t pos) {
    return pos > 0 && IsWordByte(text[pos - 1]) && !FullWidthBlankBefore(text, pos);
}
bool WordAt(std::string_view text, std::size_t pos) {
    return pos < text.size() && IsWordByte(text[pos]) && BlankAt(text, pos) == 0;
}

// Whether the keyword stands at pos as a word of its own, ignoring case; a keyword of two words is
// written with one blank between them.
bool KeywordAt(std::string_view text, std::size_t pos, std::string_view keyword) {
    if (pos + keyword.size() > text.size()) return false;
    for (std::size_t i = 0; i < keyword.size(); ++i)
        if (std::toupper(static_cast<unsigned char>(text[pos + i])) != static_cast<unsigned char>(keyword[i])) return false;
    return !WordBefore(text, pos) && !WordAt(text, pos + keyword.size());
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

// Whether a sub-query opens at pos: a parenthesis followed by SELECT.
bool SubQueryAt(std::string_view text, std::size_t pos) {
    if (pos >= text.size() || text[pos] != '(') return false;
    std::size_t at = pos + 1;
    while (const std::size_t blank = BlankAt(text, at)) at += blank;
    return KeywordAt(text, at, "SELECT");
}

// Where a keyword of the query itself stands (0-based), outside parentheses, quoted texts and
// bracketed names; npos when none.
std::size_t OwnKeyword(std::string_view text, std::string_view keyword) {
    int depth = 0;
    for (std::size_t i = 0; i < text.size(); ++i) {
        const char c = text[i];
        if (c == '(') ++depth;
        else if (c == ')') --depth;
        else if (c == '\'' || c == '"' || c == '[') i = SkipQuoted(text, i);
        else if (depth == 0 && KeywordAt(text, i, keyword)) return i;
    }
    return std::string_view::npos;
}

std::size_t OwnWhere(std::string_view text) { return OwnKeyword(text, "WHERE"); }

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
        while (const std::size_t blank = BlankAt(text_, pos_)) pos_ += blank;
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
        // A sub-query is a condition of its own ("(SELECT ...) > 0"), never a group of the phrase.
        if (pos_ < text_.size() && text_[pos_] == '(' && !SubQueryAt(text_, pos_)) {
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
        std::string condition(TrimmedBlanks(text_.substr(start, pos_ - start)));
        if (condition.empty()) Fail();
        return condition;
    }

    std::string_view text_;
    std::size_t pos_ = 0;
};

// The conditions of a query's own WHERE phrase, without a GROUP BY tail; an empty group when the
// text has no WHERE of its own.
Term OwnConditions(std::string_view text) {
    Term none;
    none.isGroup = true;
    const std::size_t where = OwnWhere(text);
    if (where == std::string_view::npos) return none;
    std::string_view conditions = text.substr(where + 5);
    if (const std::size_t tail = OwnKeyword(conditions, "GROUP BY"); tail != std::string_view::npos)
        conditions = conditions.substr(0, tail);
    if (TrimmedBlanks(conditions).empty()) return none;
    return ConditionParser(conditions).Parse();
}

// A group that every row of the result must satisfy term by term: not negated, its terms joined by
// AND only.
bool IsAndChain(const Term& term) {
    return term.isGroup && !term.negated &&
           std::all_of(term.joiners.begin(), term.joiners.end(), [](const std::string& j) { return j == "AND"; });
}

// The kind or class that a condition names in the forms the rewrite takes out and sets again:
// "種別=n" with n from 0 to 4, "物件分類=n" with n from 0 to 3, "物件分類<>0" (every closed class, 4);
// blanks may stand around the operator. Any other comparison reads as no value (-1).
std::int32_t ReadValue(const Term& term, std::string_view field) {
    if (term.isGroup || term.negated) return -1;
    std::string_view t = term.text;
    if (!t.starts_with(field)) return -1;
    t = TrimmedBlanks(t.substr(field.size()));
    const bool notEqual = t.starts_with("<>");
    if (!notEqual && !t.starts_with("=")) return -1;
    t = TrimmedBlanks(t.substr(notEqual ? 2 : 1));
    if (t.size() != 1 || t[0] < '0' || t[0] > '9') return -1;
    const std::int32_t n = t[0] - '0';
    if (field == "種別") return !notEqual && n <= 4 ? n : -1;
    if (notEqual) return n == 0 ? 4 : -1;
    return n <= 3 ? n : -1;
}

// Visits every term of the AND chain that the phrase's conditions form at their top level, groups of
// AND inside it included; a phrase joined by OR at its top level has no such chain.
template <typename Visit>
void ForEachChainTerm(const Term& chain, const Visit& visit) {
    for (const Term& term : chain.terms) {
        if (IsAndChain(term)) ForEachChainTerm(term, visit);
        else visit(term);
    }
}

// Takes out of the chain every term on one of the fields that ReadValue reads; a group left empty
// goes as well, and one left with a single group gives way to it. True when one of its terms is left.
bool PruneChain(Term& chain, const std::vector<std::string>& fields) {
    std::vector<Term> kept;
    for (Term& term : chain.terms) {
        if (IsAndChain(term) ? !PruneChain(term, fields)
                             : std::any_of(fields.begin(), fields.end(),
                                           [&](const std::string& f) { return ReadValue(term, f) >= 0; }))
            continue;
        if (IsAndChain(term) && term.terms.size() == 1 && term.terms.front().isGroup) {
            Term inner = std::move(term.terms.front());
            term = std::move(inner);
        }
        kept.push_back(std::move(term));
    }
    chain.terms = std::move(kept);
    chain.joiners.assign(chain.terms.empty() ? 0 : chain.terms.size() - 1, "AND");
    return !chain.terms.empty();
}

std::string Written(const Term& term, bool outermost = false) {
    std::string text = term.negated ? "NOT " : "";
    if (!term.isGroup) return text + term.text;
    std::string inner;
    for (std::size_t i = 0; i < term.terms.size(); ++i)
        inner += (i ? " " + term.joiners[i - 1] + " " : "") + Written(term.terms[i]);
    return outermost ? inner : text + "(" + inner + ")";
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

// A condition is removed only where taking it out and setting it again keeps what the query finds:
// a term of the AND chain at the top level of the query's own conditions, in a form ReadValue
// reads. A condition under OR or NOT, a comparison of another form, a longer or qualified field
// name (バス停種別, B_取扱物件.種別) and a sub-query's conditions stay as written. The condition goes
// with its joining word and, when its group is left empty, with the group's parentheses. The
// separator is the blank the query is written with.
std::string cSQLUtilities::RemoveConditions(std::string_view text, std::string_view fields, char separator) {
    const std::string t = vb::Trim(text);
    const std::size_t where = OwnWhere(t);
    if (where == std::string::npos) return t;
    // A WHERE that opens the text stands in no query.
    if (where == 0) vb::Raise(vb::err::InvalidProcedureCall, "cSQLUtilities");
    const std::string head = vb::Trim(t.substr(0, where));
    Term conditions = ConditionParser(std::string_view(t).substr(where + 5)).Parse();
    std::vector<std::string> names;
    for (const std::string& prefix : vb::Split(fields, ",")) {
        const std::string name = prefix.substr(0, prefix.find_first_of("=<>"));
        if (!name.empty() && std::find(names.begin(), names.end(), name) == names.end()) names.push_back(name);
    }
    if (IsAndChain(conditions) && !PruneChain(conditions, names)) return head;
    return head + separator + "WHERE" + separator + Written(conditions, true);
}

namespace {

// Where the parenthesis that opens at `open` closes (0-based), quoted texts skipped; npos when none.
std::size_t ClosingParenthesis(std::string_view text, std::size_t open) {
    int depth = 0;
    for (std::size_t i = open; i < text.size(); ++i) {
        const char c = text[i];
        if (c == '\'' || c == '"' || c == '[') i = SkipQuoted(text, i);
        else if (c == '(') ++depth;
        else if (c == ')' && --depth == 0) return i;
    }
    return std::string_view::npos;
}

// Whether the text, read from its end, ends in the word standing alone (case ignored); the text
// before the word is left in rest.
bool EndsInWord(std::string_view text, std::string_view word, std::string_view& rest) {
    text = TrimmedBlanks(text);
    if (text.size() < word.size()) return false;
    const std::size_t at = text.size() - word.size();
    if (!KeywordAt(text, at, word)) return false;
    rest = text.substr(0, at);
    return true;
}

// Whether the sub-query (its text between the parentheses) is tested as "物件番号 IN" or
// "物件番号 NOT IN" with the text before it, and gives the numbers of its own rows.
bool TestsTheRowsNumber(std::string_view before, std::string_view inner, std::string_view table) {
    std::string_view rest = TrimmedBlanks(before);
    while (!rest.empty() && rest.back() == '(') rest = TrimmedBlanks(rest.substr(0, rest.size() - 1));
    if (!EndsInWord(rest, "IN", rest)) return false;
    EndsInWord(rest, "NOT", rest);
    rest = TrimmedBlanks(rest);
    const std::string number = "物件番号";
    if (!rest.ends_with(number)) return false;
    rest.remove_suffix(number.size());
    if (WordBefore(rest, rest.size())) {
        const std::string qualifier = std::string(table) + ".";
        if (rest.size() < qualifier.size() ||
            vb::StrComp(rest.substr(rest.size() - qualifier.size()), qualifier, vbTextCompare) != 0)
            return false;
    }
    std::string_view select = TrimmedBlanks(inner);
    if (!KeywordAt(select, 0, "SELECT")) return false;
    select = TrimmedBlanks(select.substr(6));
    if (KeywordAt(select, 0, "DISTINCT")) select = TrimmedBlanks(select.substr(8));
    const std::size_t from = OwnKeyword(select, "FROM");
    if (from == std::string_view::npos) return false;
    const std::string field = vb::Trim(select.substr(0, from));
    return field == number || vb::StrComp(field, std::string(table) + "." + number, vbTextCompare) == 0;
}

}  // namespace

bool cSQLUtilities::SubQueriesOnTableTestTheRow(std::string_view text, std::string_view table) {
    const std::string t = WithoutLineBreaks(text);
    const std::string upperTable = vb::UCase(table);
    for (std::size_t i = 0; i < t.size(); ++i) {
        if (t[i] == '\'' || t[i] == '"' || t[i] == '[') {
            i = SkipQuoted(t, i);
            continue;
        }
        if (!SubQueryAt(t, i)) continue;
        const std::size_t close = ClosingParenthesis(t, i);
        if (close == std::string::npos) vb::Raise(vb::err::InvalidProcedureCall, "cSQLUtilities");
        // The sub-query's own text; the sub-queries inside it are passed over, to be looked at in
        // their own turn.
        const std::string_view inner = std::string_view(t).substr(i + 1, close - i - 1);
        bool readsTable = false;
        for (std::size_t j = 0; j < inner.size() && !readsTable; ++j) {
            if (SubQueryAt(inner, j)) {
                j = ClosingParenthesis(inner, j);
                if (j == std::string::npos) vb::Raise(vb::err::InvalidProcedureCall, "cSQLUtilities");
            } else if (inner[j] == '[') {
                // A bracketed name is the table itself unless a field name follows it.
                const std::size_t end = SkipQuoted(inner, j);
                readsTable = vb::StrComp(inner.substr(j + 1, end - j - 1), table, vbTextCompare) == 0 &&
                             (end + 1 == inner.size() || inner[end + 1] != '.');
                j = end;
            } else if (inner[j] == '\'' || inner[j] == '"') {
                j = SkipQuoted(inner, j);
            } else {
                readsTable = KeywordAt(inner, j, upperTable);
            }
        }
        if (readsTable && !TestsTheRowsNumber(std::string_view(t).substr(0, i), inner, table)) return false;
    }
    return true;
}

cSQLUtilities::ClassTerms cSQLUtilities::ReadClassTerms(std::string_view phrase) {
    ClassTerms read;
    const Term conditions = OwnConditions(WithoutLineBreaks(phrase));
    if (!IsAndChain(conditions)) return read;
    bool kindRead = false, classRead = false;
    ForEachChainTerm(conditions, [&](const Term& term) {
        const auto take = [](std::int32_t value, bool& seen, std::int32_t& into) {
            if (value < 0) return;
            // Two different values found nothing in the old table; set again, one would find rows.
            if (seen && into != value)
                vb::Raise(vb::err::InvalidProcedureCall, "cSQLUtilities",
                          "種別または物件分類の条件が同じ検索に異なる値で二つ以上あります");
            seen = true;
            into = value;
        };
        take(ReadValue(term, "種別"), kindRead, read.kind);
        take(ReadValue(term, "物件分類"), classRead, read.classPattern);
    });
    return read;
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
