// Video smoothing: the mean of the raw live levels around a point.
#pragma once

#include <cstdint>

namespace tq {

class CAnalyzerState;

// With smoothing on, the mean of TraceRecord 0's levels from i - half up to
// but not including i + half (half = VideoSmoothVal / 2), kept within the
// sweep; the raw levels are used, not x, so points the current segment has not
// reached yet still hold the previous sweep. With smoothing off, or an empty
// window, x itself.
double VideoSmooth(CAnalyzerState& state, uint32_t i, double x);

}  // namespace tq
