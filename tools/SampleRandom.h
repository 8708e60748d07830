#pragma once
#include <cstdint>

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

private:
    std::uint64_t state_;
};

}  // namespace installgen
