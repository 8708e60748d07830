#pragma once
#include <cstdint>
#include <span>

namespace installgen {

// A small deterministic generator (SplitMix64), so that the same seed always gives the same
// installation, on every platform and standard library.
class SampleRandom {
public:
    explicit SampleRandom(std::uint64_t seed) : state_(seed) {}

    std::uint64_t Next();
    // 0 .. n-1 (n > 0).
    int Below(int n);
    // lo .. hi, both included.
    int Between(int lo, int hi) { return lo + Below(hi - lo + 1); }
    // True in `percent` of the calls.
    bool Chance(int percent) { return Below(100) < percent; }

    template <typename T>
    const T& Pick(std::span<const T> items) { return items[static_cast<std::size_t>(Below(static_cast<int>(items.size())))]; }

private:
    std::uint64_t state_;
};

}  // namespace installgen
