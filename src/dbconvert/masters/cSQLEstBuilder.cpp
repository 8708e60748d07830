/*
 * Builds a property list query from stored text parts. The setters keep each part on one trimmed
 * line and restore the default select list, base table or sort list when given nothing. Assemble
 * joins SELECT, a FROM phrase with the saved-query joins the parts call for, and WHERE with any
 * GROUP BY moved to its end. Build hands that text to the owned utilities to rewrite the kind and
 * class conditions, BuildWithoutClass only to move it to the table side, and Sorted then merges
 * the ORDER BY when asked. Joins are chosen by substring tests on the parts stored when Build
 * runs.
 */
#include "dbconvert/masters/cSQLEstBuilder.h"

#include <array>

#include "platform/vb/Strings.h"

namespace {

// The saved queries a phrase can call for, in the order they are joined, with the parts of field
// names that call for each (plain substring tests: 元付業者No calls for 元付業者, 幅員10 for 幅員1).
// The clauses name the current-property side; the class rewrite moves them with the whole query.
struct Join {
    // Five slots; a shorter list leaves the rest as empty views, which FindNeededJoins skips.
    std::array<std::string_view, 5> calledBy;
    std::string_view clause;
};

// The order here is the order of the joins in FROM: a part naming 幅員2 and 元付業者No joins Q_取扱物件接道2
// first, then Q_元付業者.
constexpr Join Joins[] = {
    {{"諸費用額1", "諸費用名1"}, " LEFT JOIN Q_取扱物件諸費用1 ON B_取扱物件.物件番号=Q_取扱物件諸費用1.諸費用物件番号1"},
    {{"諸費用額2", "諸費用名2"}, " LEFT JOIN Q_取扱物件諸費用2 ON B_取扱物件.物件番号=Q_取扱物件諸費用2.諸費用物件番号2"},
    {{"諸費用額3", "諸費用名3"}, " LEFT JOIN Q_取扱物件諸費用3 ON B_取扱物件.物件番号=Q_取扱物件諸費用3.諸費用物件番号3"},
    {{"諸費用額4", "諸費用名4"}, " LEFT JOIN Q_取扱物件諸費用4 ON B_取扱物件.物件番号=Q_取扱物件諸費用4.諸費用物件番号4"},
    {{"位置指定1", "接道種別1", "接道方向1", "幅員1", "接面1"},
     " LEFT JOIN Q_取扱物件接道1 ON B_取扱物件.物件番号=Q_取扱物件接道1.接道物件番号1"},
    {{"位置指定2", "接道種別2", "接道方向2", "幅員2", "接面2"},
     " LEFT JOIN Q_取扱物件接道2 ON B_取扱物件.物件番号=Q_取扱物件接道2.接道物件番号2"},
    {{"位置指定3", "接道種別3", "接道方向3", "幅員3", "接面3"},
     " LEFT JOIN Q_取扱物件接道3 ON B_取扱物件.物件番号=Q_取扱物件接道3.接道物件番号3"},
    {{"位置指定4", "接道種別4", "接道方向4", "幅員4", "接面4"},
     " LEFT JOIN Q_取扱物件接道4 ON B_取扱物件.物件番号=Q_取扱物件接道4.接道物件番号4"},
    {{"元付業者"}, " LEFT JOIN Q_元付業者 ON B_取扱物件.元付業者No=Q_元付業者.元付業者番号"},
    {{"客付業者"}, " LEFT JOIN Q_客付業者 ON B_取扱物件.客付業者No=Q_客付業者.客付業者番号"},
    {{"オーナー"}, " LEFT JOIN Q_オーナー ON B_取扱物件.オーナーNo=Q_オーナー.オーナー番号"},
};
constexpr std::size_t JoinCount = std::size(Joins);

// Sets the flag of every join whose calling names occur in the text; set flags stay set.
void FindNeededJoins(std::string_view text, std::array<bool, JoinCount>& needed) {
    // Every name of every entry is tested, so one text can set several flags, and an unused empty
    // slot never sets one.
    for (std::size_t j = 0; j < JoinCount; ++j)
        for (std::string_view name : Joins[j].calledBy)
            if (!name.empty() && vb::InStr(text, name) > 0) needed[j] = true;
}

// Every setter stores through this, so the later substring and keyword tests never meet a line
// break.
std::string Stored(std::string_view parts) { return vb::Trim(cSQLUtilities::WithoutLineBreaks(parts)); }

// Only the first Len(keyword) characters are compared, without regard to letter case, so "where
// x=1" counts as beginning with WHERE.
bool BeginsWith(std::string_view text, std::string_view keyword) {
    return vb::StrComp(vb::Left(text, vb::Len(keyword)), keyword, vb::vbTextCompare) == 0;
}

}  // namespace

void cSQLEstBuilder::SelectParts(std::string_view parts) {
    selectParts_ = Stored(parts);
    if (selectParts_.empty()) selectParts_ = "物件番号,物件分類";
}

void cSQLEstBuilder::BaseFromParts(std::string_view parts) {
    baseFromParts_ = Stored(parts);
    if (baseFromParts_.empty()) baseFromParts_ = "B_取扱物件";
}

// No default: an empty condition leaves the query without a WHERE phrase, because EnsureKeyword
// keeps empty text empty.
void cSQLEstBuilder::WhereParts(std::string_view parts) { whereParts_ = Stored(parts); }

void cSQLEstBuilder::SortParts(std::string_view parts) {
    sortParts_ = Stored(parts);
    if (sortParts_.empty()) sortParts_ = "物件番号";
}

void cSQLEstBuilder::OrderParts(std::string_view parts) { orderParts_ = Stored(parts); }

void cSQLEstBuilder::DefaultSortParts(std::string_view parts) { defaultSortParts_ = Stored(parts); }

// The class rewrite runs on the assembled query, and the ORDER BY is merged into its output
// afterwards.
std::string cSQLEstBuilder::Build(bool mergeSort, bool distinctUnion, std::string_view selectListName) {
    return Sorted(utilities_.RebuildClass(Assemble(mergeSort, selectListName), distinctUnion), mergeSort);
}

std::string cSQLEstBuilder::BuildWithoutClass(bool mergeSort, bool distinctUnion, std::string_view selectListName) {
    return Sorted(utilities_.ChangeTableFromClass(Assemble(mergeSort, selectListName), distinctUnion), mergeSort);
}

std::string cSQLEstBuilder::Sorted(const std::string& query, bool mergeSort) const {
    if (!mergeSort) return query;
    // The sort part may already hold "ORDER BY", which is removed so that MergeSortOrder gets only
    // the fields.
    return cSQLUtilities::MergeSortOrder(query, StripKeyword(sortParts_, "ORDER BY"), orderParts_, defaultSortParts_);
}

// SELECT, FROM with its joins and WHERE with a GROUP BY tail last, before the class rewrite.
std::string cSQLEstBuilder::Assemble(bool mergeSort, std::string_view selectListName) {
    // The named list replaces selectParts_ for good, so later builds and the join search in
    // BuildFromPhrase use it as well.
    if (!selectListName.empty()) UseSelectPartsCollection(selectListName);
    const std::string select = EnsureKeyword(selectParts_, "SELECT");
    std::string where = whereParts_;
    std::string tail;
    // For "価格>100 GROUP BY 物件分類" the tail is "GROUP BY 物件分類"; it is taken out, WHERE is added to
    // the rest, and the tail is put back last.
    if (const std::int32_t g = cSQLUtilities::SearchToken(where, {"GROUP BY"}); g > 0) {
        tail = vb::Trim(vb::Mid(where, g));
        where = vb::Replace(where, tail, "");
    }
    where = EnsureKeyword(where, "WHERE");
    // A condition holding only GROUP BY leaves an empty WHERE part, so the tail stands alone
    // without a WHERE keyword.
    if (!tail.empty()) where = where.empty() ? tail : where + " " + tail;
    const std::string from = BuildFromPhrase(baseFromParts_, mergeSort);
    return cSQLUtilities::MergeQuery(vb::Trim(select), vb::Trim(from), vb::Trim(where), "", "", "", false);
}

// Text that already begins with the keyword is only trimmed. For example, "価格>100" becomes "WHERE
// 価格>100".
std::string cSQLEstBuilder::EnsureKeyword(std::string_view text, std::string_view keyword) {
    if (text.empty()) return {};
    if (BeginsWith(text, keyword)) return vb::Trim(text);
    return vb::Trim(std::string(keyword) + " " + std::string(text));
}

std::string cSQLEstBuilder::StripKeyword(std::string_view text, std::string_view keyword) {
    if (text.empty()) return {};
    // "ORDER BY 価格 DESC" is read from character 9, just past the keyword, and gives "価格 DESC" once
    // trimmed.
    if (BeginsWith(text, keyword)) return vb::Trim(vb::Mid(text, vb::Len(keyword) + 1));
    return vb::Trim(text);
}

std::string cSQLEstBuilder::BuildFromPhrase(std::string_view base, bool mergeSort) const {
    std::array<bool, JoinCount> needed{};
    if (!selectParts_.empty()) FindNeededJoins(selectParts_, needed);
    if (!whereParts_.empty()) FindNeededJoins(whereParts_, needed);
    // Sort fields call for joins only when an ORDER BY is going to be written.
    if (!sortParts_.empty() && mergeSort) FindNeededJoins(sortParts_, needed);
    std::string opens, joins;
    for (std::size_t j = 0; j < JoinCount; ++j) {
        if (!needed[j]) continue;
        // Each join after the first closes the previous one in parentheses: two joins give "FROM
        // (B_取扱物件 LEFT JOIN Q1 ON …) LEFT JOIN Q2 ON …", and three give "((base J1) J2) J3".
        if (!joins.empty()) {
            opens += "(";
            joins += ")";
        }
        joins += Joins[j].clause;
    }
    // A base that is itself a join is enclosed as well.
    if (vb::InStr(base, "JOIN", vb::vbTextCompare) > 0 && !joins.empty()) {
        // With base "A INNER JOIN B ON …" and one join, this gives "FROM (A INNER JOIN B ON …)
        // LEFT JOIN Q1 ON …".
        opens += "(";
        joins = ")" + joins;
    }
    return " FROM " + opens + std::string(base) + joins;
}

// The name is the collection key; EditSelectPartsCollection removes it first, so it replaces a
// list that is already kept.
void cSQLEstBuilder::AddSelectPartsCollection(std::string_view name, std::string_view selectList) {
    selectLists_.Add(std::string(selectList), name);
}

void cSQLEstBuilder::RemoveSelectPartsCollection(std::string_view name) {
    if (selectLists_.Count() > 0) selectLists_.Remove(name);
}

void cSQLEstBuilder::EditSelectPartsCollection(std::string_view name, std::string_view selectList) {
    RemoveSelectPartsCollection(name);
    AddSelectPartsCollection(name, selectList);
}

void cSQLEstBuilder::UseSelectPartsCollection(std::string_view name) { selectParts_ = GetSelectPartsCollection(name); }

std::string cSQLEstBuilder::GetSelectPartsCollection(std::string_view name) const {
    // With no lists kept this returns an empty string without asking the collection for the name.
    return selectLists_.Count() > 0 ? selectLists_.Item(name) : std::string();
}
