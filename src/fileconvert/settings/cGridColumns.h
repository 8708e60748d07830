#pragma once
#include <cstdint>
#include <string>
#include <string_view>

#include "fileconvert/settings/GridCollection.h"
#include "fileconvert/settings/cGridColumn.h"

// The columns of one grid, in display order once RebuildOrder has run.
class cGridColumns : public GridCollection<cGridColumn> {
public:
    // A new column at the end with Index and Order set to the next running number.
    EntryPtr Add(std::string_view Key, std::string_view Name);

    // The keys, joined with ",", of the columns shown in the view (ValidAll when ClassAll, else
    // Valid, equal to 1) and, with IncludeHidden, of the columns marked Hidden; collection order.
    std::string GetColumns(bool ClassAll, bool IncludeHidden) const;
    void ResetHidden();
    // Columns shown in the view.
    std::int32_t ValidCount(bool ClassAll) const;
    // Columns whose Action is above 0.
    std::int32_t ActionCountAll() const;
    // Columns whose Action lies between 0 and 3.
    std::int32_t ActionCount() const;

    // Moves the column MoveKey immediately before (BeforeTarget) or after the column TargetKey and
    // numbers Order 1 to n. The moved column loses its Hidden mark. A move to a column the
    // collection does not hold, or to itself, leaves the layout as it was.
    void ChangeOrder(const std::string& MoveKey, const std::string& TargetKey, bool BeforeTarget);
    // Sorts the columns by Order with the item model's Shell sort (equal values keep the order
    // that sort leaves them in) and numbers Order 1 to n; Index stays.
    void RebuildOrder();

private:
    void numberByPosition();
};
