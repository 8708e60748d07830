#include "SampleRandom.h"

namespace installgen {

std::uint64_t SampleRandom::Next() {
    std::uint64_t z = (state_ += 0x9E3779B97F4A7C15ull);
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
    return z ^ (z >> 31);
}

int SampleRandom::Below(int n) { return static_cast<int>(Next() % static_cast<std::uint64_t>(n)); }

}  // namespace installgen
