#include "support/cSorts.h"

#include <cstddef>

namespace {

// The gapped insertion passes, largest gap not above the last index first; a row moves past
// another only when `before(other, lifted)` holds.
template <class T, class Before> void shellSort(std::vector<T>& a, Before before) {
    if (a.size() < 2) return;
    const std::size_t last = a.size() - 1;
    std::size_t gap = 1;
    while (gap * 3 + 1 <= last) gap = gap * 3 + 1;
    for (; gap > 0; gap /= 3) {
        for (std::size_t i = gap; i <= last; ++i) {
            T lifted = a[i];
            std::size_t j = i;
            while (j >= gap && before(lifted, a[j - gap])) {
                a[j] = a[j - gap];
                j -= gap;
            }
            a[j] = lifted;
        }
    }
}

}  // namespace

void cSorts::ShellSortNumbers2Dimension(Rows& vArray, int nSort, int nOrder) {
    const std::size_t col = nSort == 0 ? 0 : 1;
    if (nOrder == 0)
        shellSort(vArray, [col](const auto& lifted, const auto& other) { return other[col] > lifted[col]; });
    else
        shellSort(vArray, [col](const auto& lifted, const auto& other) { return other[col] < lifted[col]; });
}

void cSorts::ShellSortNumbers(std::vector<double>& vArray) {
    shellSort(vArray, [](double lifted, double other) { return other > lifted; });
}
