#include "link/ScreenAverage.h"

#include "engine/AnalyzerState.h"

namespace tq {

double ScreenAverage(CAnalyzerState& state, uint32_t i, double level) {
    if (i >= static_cast<uint32_t>(MAX_POINTS)) return level;
    // A depth of 0 would leave nothing to divide by: it averages like 1.
    const uint32_t depth = state.ScreenAvg != 0 ? state.ScreenAvg : 1;
    CAverageQueues& queues = state.AvgQueue;
    double& sum = state.AvgSum[i];
    queues.PushHead(i, level);
    sum += level;
    while (queues.Length(i) > depth) sum -= queues.PopTail(i);
    const uint32_t length = queues.Length(i);
    state.AvgCount = static_cast<int16_t>(length);
    return sum / length;
}

}  // namespace tq
