// Screen averaging: the running mean of a point's last ScreenAvg levels.
#pragma once

#include <cstdint>

namespace tq {

class CAnalyzerState;

// Adds `level` to point i's history, drops what lies beyond the depth, and
// returns the mean of what is kept; AvgCount takes the history's length. The
// per-point sums are updated incrementally, never recomputed.
double ScreenAverage(CAnalyzerState& state, uint32_t i, double level);

}  // namespace tq
