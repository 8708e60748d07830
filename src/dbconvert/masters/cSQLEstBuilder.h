#pragma once
#include <cstdint>
#include <string>
#include <string_view>

#include "dbconvert/masters/cSQLUtilities.h"
#include "platform/vb/Collection.h"

// Assembles a property list query from its parts: a select list, a base table, a condition
// (WHERE, optionally ending in GROUP BY), sort fields and a direction. The FROM phrase gets exactly
// the LEFT JOINs to the saved queries whose fields the parts name, nested in parentheses as the
// engine wants several joins; the owned cSQLUtilities then sets the kind and class conditions and
// the table side, and on request appends a merged ORDER BY. Named select lists can be kept.
//
// Every text part is stored on one line (cSQLUtilities::WithoutLineBreaks) and trimmed; an empty select list, base table or
// sort list restores its default. No member traps errors.
class cSQLEstBuilder {
public:
    cSQLEstBuilder() = default;

    const std::string& SelectParts() const { return selectParts_; }
    void SelectParts(std::string_view parts);
    // Without the keyword FROM.
    const std::string& BaseFromParts() const { return baseFromParts_; }
    void BaseFromParts(std::string_view parts);
    const std::string& WhereParts() const { return whereParts_; }
    void WhereParts(std::string_view parts);
    const std::string& SortParts() const { return sortParts_; }
    void SortParts(std::string_view parts);
    const std::string& OrderParts() const { return orderParts_; }
    void OrderParts(std::string_view parts);
    const std::string& DefaultSortParts() const { return defaultSortParts_; }
    void DefaultSortParts(std::string_view parts);

    // Kept by Utilities.
    std::int32_t Syubetu() const { return utilities_.Syubetu(); }
    void Syubetu(std::int32_t kind) { utilities_.Syubetu(kind); }
    std::int32_t ClassPattern() const { return utilities_.ClassPattern(); }
    void ClassPattern(std::int32_t pattern) { utilities_.ClassPattern(pattern); }
    std::int32_t ClassGroup() const { return utilities_.ClassGroup(); }
    bool IsClassAll() const { return utilities_.IsClassAll(); }
    cSQLUtilities& Utilities() { return utilities_; }

    // The finished query. mergeSort appends the ORDER BY phrase (and lets the sort fields call for
    // joins); distinctUnion joins both table sides with UNION instead of UNION ALL; a non-empty
    // selectListName first makes that named select list the select list.
    std::string Build(bool mergeSort, bool distinctUnion, std::string_view selectListName);
    // As Build, but the conditions are left as they are: the query is only moved to the table side.
    std::string BuildWithoutClass(bool mergeSort, bool distinctUnion, std::string_view selectListName);

    void AddSelectPartsCollection(std::string_view name, std::string_view selectList);
    void RemoveSelectPartsCollection(std::string_view name);
    void EditSelectPartsCollection(std::string_view name, std::string_view selectList);
    // The named list becomes the select list as it is stored (no default restored).
    void UseSelectPartsCollection(std::string_view name);
    std::string GetSelectPartsCollection(std::string_view name) const;

private:
    std::string Assemble(bool mergeSort, std::string_view selectListName);
    // The query with the merged ORDER BY phrase when mergeSort asks for it.
    std::string Sorted(const std::string& query, bool mergeSort) const;
    static std::string EnsureKeyword(std::string_view text, std::string_view keyword);
    static std::string StripKeyword(std::string_view text, std::string_view keyword);
    std::string BuildFromPhrase(std::string_view base, bool mergeSort) const;

    std::string selectParts_ = "物件番号,物件分類";
    std::string baseFromParts_ = "B_取扱物件";
    std::string whereParts_;
    std::string sortParts_ = "物件番号";
    std::string orderParts_ = "ASC";
    std::string defaultSortParts_ = "物件番号";
    vb::Collection<std::string> selectLists_;
    cSQLUtilities utilities_;
};
