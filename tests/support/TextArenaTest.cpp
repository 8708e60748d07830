#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "support/TextArena.h"

// Every stored text reads back whole, whatever its size and wherever a block ends: a text that
// does not fit the rest of a block starts the next one, one longer than a block gets its own.
TEST(TextArena, EveryTextReadsBackWholeAcrossBlockEnds) {
    const std::size_t block = 64 * 1024;
    const std::vector<std::size_t> sizes = {0,         1,     block - 10, 9, 2, 0, block, 3, block + 5,
                                            block * 3, 4,     255,        block - 1, 1, 17};
    TextArena arena;
    std::vector<std::pair<std::uint32_t, std::string>> stored;
    char fill = 'a';
    for (const std::size_t size : sizes) {
        std::string text(size, fill);
        if (size > 1) text.back() = '#';  // a cut-off text would miss its last mark
        fill = fill == 'z' ? 'a' : static_cast<char>(fill + 1);
        stored.emplace_back(arena.Store(text), std::move(text));
    }
    for (const auto& [offset, text] : stored) EXPECT_EQ(arena.View(offset, text.size()), text) << text.size();
}
