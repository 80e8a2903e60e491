// The board counts frequency in 50 kHz bins; operators think in MHz.
#pragma once

#include <cstdint>

namespace tq {

constexpr double MHZ_PER_BIN = 0.05;
constexpr double BINS_PER_MHZ = 20.0;

constexpr double BinsToMHz(uint32_t bins) { return static_cast<double>(bins) * MHZ_PER_BIN; }

}  // namespace tq
