#include "support/TextArena.h"

#include <algorithm>
#include <cstring>

#include "platform/vb/VbError.h"

std::uint32_t TextArena::Store(std::string_view text) {
    if (text.empty()) return 0;
    if (used_ + text.size() > kBlockSize) {
        // Offsets are 32 bits: 65,536 blocks of 64 KiB.
        if (blocks_.size() >= (std::size_t{1} << (32 - kBlockBits))) vb::Raise(vb::err::OutOfMemory, "TextArena");
        blocks_.push_back(std::make_unique_for_overwrite<char[]>(std::max(kBlockSize, text.size())));
        used_ = 0;
    }
    const auto offset = static_cast<std::uint32_t>(((blocks_.size() - 1) << kBlockBits) | used_);
    std::memcpy(blocks_.back().get() + used_, text.data(), text.size());
    // A block of its own is full.
    used_ = text.size() > kBlockSize ? kBlockSize : used_ + text.size();
    return offset;
}
