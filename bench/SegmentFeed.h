// Sweeps arriving as segments, for the benchmarks of the pass that follows
// one: each call stores the next eighth of the sweep (noise, a new draw each
// sweep) into the live trace and the shown traces, as the ingestion does, and
// records the bins as changed.
#pragma once

#include <algorithm>
#include <cstdint>
#include <random>
#include <vector>

#include "engine/AnalyzerState.h"

namespace tq::bench {

class CSegmentFeed {
public:
    static constexpr uint32_t SEGMENTS_PER_SWEEP = 8;

    explicit CSegmentFeed(uint32_t bins) : Bins(bins), Noise(bins * 2) {
        std::mt19937 random(5);
        std::uniform_real_distribution<double> level(-125.0, -35.0);
        for (double& v : Noise) v = level(random);
    }

    void Next(CAnalyzerState& state) {
        const uint32_t length = (Bins + SEGMENTS_PER_SWEEP - 1) / SEGMENTS_PER_SWEEP;
        const uint32_t first = Segment * length;
        const uint32_t end = std::min(first + length, Bins);
        const double* noise = Noise.data() + (Sweep % Bins);
        for (uint32_t j = first; j < end; ++j) {
            for (int k = 0; k <= 3; ++k) {
                if (k == 0 || state.TraceRecord[k].Mode == TRACE_LIVE) {
                    state.TraceRecord[k].Level[j] = noise[j];
                }
            }
        }
        state.SegmentStartBin = first;
        state.SegmentBins = static_cast<uint16_t>(end - first);
        state.SweepComplete = end == Bins ? 1 : 0;
        state.LevelChanges.Add(first, end);
        if (++Segment == SEGMENTS_PER_SWEEP) {
            Segment = 0;
            Sweep += 7;
        }
    }

private:
    uint32_t Bins;
    std::vector<double> Noise;
    uint32_t Segment = 0;
    uint32_t Sweep = 0;
};

}  // namespace tq::bench
