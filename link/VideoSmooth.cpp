#include "link/VideoSmooth.h"

#include <algorithm>

#include "engine/AnalyzerState.h"

namespace tq {

double VideoSmooth(CAnalyzerState& state, uint32_t i, double x) {
    if (state.VideoSmoothOn == 0) return x;
    const int64_t half = state.VideoSmoothVal / 2;
    // The sweep may claim more points than a trace stores.
    const int64_t end = std::min<int64_t>(state.SweepBins, MAX_POINTS);
    const int64_t from = std::max<int64_t>(static_cast<int64_t>(i) - half, 0);
    const int64_t to = std::min<int64_t>(static_cast<int64_t>(i) + half, end);
    // A point beyond the sweep's end leaves the window empty or reversed.
    if (to <= from) return x;
    const double* levels = state.TraceRecord[0].Level;
    double sum = 0.0;
    for (int64_t k = from; k < to; ++k) sum += levels[k];
    return sum / static_cast<double>(to - from);
}

}  // namespace tq
