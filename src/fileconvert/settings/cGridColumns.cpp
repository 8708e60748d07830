/*
 * Keeps the columns of one grid in a keyed collection and keeps their Order values in step with
 * their place in it. Add appends a column whose Order starts as its Index. RebuildOrder sorts the
 * collection by Order and renumbers Order 1 to n, so gaps and repeats from a file or from Add
 * disappear. ChangeOrder runs RebuildOrder first, then removes the moved column and reinserts a
 * copy next to the target before renumbering again. The counting and key-list methods only scan
 * the collection in its current order.
 */
#include "fileconvert/settings/cGridColumns.h"

#include <utility>
#include <vector>

#include "support/cSorts.h"

cGridColumns::EntryPtr cGridColumns::Add(std::string_view Key, std::string_view Name) {
    EntryPtr column = AddEntry(Key);
    column->Name(std::string(Name));
    column->Order(column->Index());
    return column;
}

// Example: A with Valid 1, B with Valid 0 and Hidden, C with Valid -1 gives "A", or "A,B" with
// IncludeHidden; C appears in neither.
std::string cGridColumns::GetColumns(bool ClassAll, bool IncludeHidden) const {
    std::string out;
    for (const EntryPtr& c : list_) {
        const bool shown = (ClassAll ? c->ValidAll() : c->Valid()) == 1;
        if (!shown && !(IncludeHidden && c->Hidden())) continue;
        if (!out.empty()) out += ',';
        out += c->Key();
    }
    return out;
}

void cGridColumns::ResetHidden() {
    for (const EntryPtr& c : list_) c->Hidden(false);
}

std::int32_t cGridColumns::ValidCount(bool ClassAll) const {
    std::int32_t n = 0;
    for (const EntryPtr& c : list_) n += (ClassAll ? c->ValidAll() : c->Valid()) == 1 ? 1 : 0;
    return n;
}

std::int32_t cGridColumns::ActionCountAll() const {
    std::int32_t n = 0;
    for (const EntryPtr& c : list_) n += c->Action() > 0 ? 1 : 0;
    return n;
}

std::int32_t cGridColumns::ActionCount() const {
    std::int32_t n = 0;
    for (const EntryPtr& c : list_) n += c->Action() >= 0 && c->Action() <= 3 ? 1 : 0;
    return n;
}

void cGridColumns::ChangeOrder(const std::string& MoveKey, const std::string& TargetKey, bool BeforeTarget) {
    if (list_.Count() == 0) return;
    // Sorting first makes the collection's positions match Order, so the insert next to the target
    // lands where the user sees it.
    RebuildOrder();
    const EntryPtr found = Find(MoveKey, 1);
    if (!found) return;
    // Checked before anything is removed, so a bad target never loses the moved column.
    if (!list_.Exists(TargetKey) || list_.Item(TargetKey) == found) return;
    // The copy is filed under the column's own key, so blanks around MoveKey cannot orphan it.
    const std::string key = found->Key();
    if (key.empty()) return;
    auto moved = std::make_shared<cGridColumn>(*found);
    moved->Hidden(false);
    list_.Remove(key);
    if (BeforeTarget)
        list_.Add(moved, key, vb::IndexKey(TargetKey));
    else
        list_.Add(moved, key, std::nullopt, vb::IndexKey(TargetKey));
    numberByPosition();
}

void cGridColumns::RebuildOrder() {
    if (list_.Count() == 0) return;
    // Rows carry positions, not Index, so columns that share an Index are still each placed once.
    cSorts::Rows rows;
    std::int32_t pos = 0;
    // Each row pairs the 1-based position in the current list with the column's Order, for example
    // {1, 5}, {2, 2}, {3, 300}.
    for (const EntryPtr& c : list_) rows.push_back({++pos, c->Order()});
    cSorts::ShellSortNumbers2Dimension(rows, 1, 0);
    std::vector<std::pair<std::string, EntryPtr>> sorted;
    // Keys and entries are looked up by the old positions, so they must be collected before Clear
    // empties the list.
    for (const auto& row : rows) sorted.emplace_back(list_.KeyOf(row[0]), list_.Item(row[0]));
    list_.Clear();
    for (auto& [key, column] : sorted) list_.Add(std::move(column), key);
    numberByPosition();
}

void cGridColumns::numberByPosition() {
    std::int32_t order = 0;
    // After the sort the example Orders 2, 5, 300 become 1, 2, 3.
    for (const EntryPtr& c : list_) c->Order(++order);
}
