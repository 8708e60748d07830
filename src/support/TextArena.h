#pragma once
#include <cstddef>
#include <cstdint>
#include <memory>
#include <string_view>
#include <vector>

// Texts of a long list kept one after another in fixed blocks, each text whole in one block, so
// that growing the list never copies what it holds (a doubling buffer would need its old and new
// size at once, just when the list is largest). A text is named by the offset Store gives and
// its size; a text longer than a block gets a block of its own. An empty text takes no room.
class TextArena {
public:
    // The offset of the stored copy of the text.
    std::uint32_t Store(std::string_view text);
    std::string_view View(std::uint32_t offset, std::size_t size) const {
        if (size == 0) return {};
        return {blocks_[offset >> kBlockBits].get() + (offset & kOffsetMask), size};
    }

private:
    static constexpr unsigned kBlockBits = 16;
    static constexpr std::size_t kBlockSize = std::size_t{1} << kBlockBits;
    static constexpr std::uint32_t kOffsetMask = kBlockSize - 1;

    std::vector<std::unique_ptr<char[]>> blocks_;
    std::size_t used_ = kBlockSize;  // in the last block
};
