// Counter-based randomness: a value is a pure function of its key, so a sweep
// renders the same whatever order or segment size its points are made in.
#pragma once

#include <cstdint>

namespace tq::sim {

inline uint64_t MixBits(uint64_t x) {
    x += 0x9E3779B97F4A7C15ull;
    x = (x ^ (x >> 30)) * 0xBF58476D1CE4E5B9ull;
    x = (x ^ (x >> 27)) * 0x94D049BB133111EBull;
    return x ^ (x >> 31);
}

inline uint64_t HashKey(uint64_t a, uint64_t b, uint64_t c = 0) {
    return MixBits(MixBits(MixBits(a) ^ b) ^ c);
}

// Uniform in [0, 1).
inline double UnitFromHash(uint64_t h) { return static_cast<double>(h >> 11) * 0x1.0p-53; }

}  // namespace tq::sim
