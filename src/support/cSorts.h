#pragma once
#include <array>
#include <cstdint>
#include <vector>

// Shell sorts with the gaps 1, 4, 13, 40, ... The order of equal values is the one these exact
// passes produce (not stable); the item model's Replace and Relocate depend on it.
class cSorts {
public:
    // One row per element, column 0 and column 1; sorts the rows by column nSort (0 or 1),
    // ascending when nOrder is 0 and descending otherwise. Both columns of a row move together.
    using Rows = std::vector<std::array<std::int32_t, 2>>;
    static void ShellSortNumbers2Dimension(Rows& vArray, int nSort, int nOrder);
    // Ascending.
    static void ShellSortNumbers(std::vector<double>& vArray);
};
