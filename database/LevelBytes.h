// The levels of a sweep as the SQLite engine stores them: a blob of
// `points` signed 16-bit little-endian values, point 0 first, each in
// 1/16 dB (dBm = value / 16). The PostgreSQL engine keeps the same values
// as a smallint[] array.
#pragma once

#include <cstdint>

namespace tq {

inline void PutLevelBytes(const int16_t* levels, uint32_t points, uint8_t* out) {
    for (uint32_t i = 0; i < points; ++i) {
        const auto v = static_cast<uint16_t>(levels[i]);
        out[2 * i] = static_cast<uint8_t>(v);
        out[2 * i + 1] = static_cast<uint8_t>(v >> 8);
    }
}

}  // namespace tq
