// The sweep the paint benchmarks draw: its plan in the state's sweep header
// and noise in the trace records, the same for every run.
#pragma once

#include <cstdint>
#include <initializer_list>
#include <random>

#include "engine/AnalyzerState.h"
#include "engine/ByteOrder.h"

namespace tq::bench {

// `bins` points from 2400 MHz at stride 1, the -40 dBm reference level.
inline void SetSweepPlan(CAnalyzerState& state, uint32_t bins, uint8_t statusBits) {
    PutU32(state.SweepHeader, 48000);
    PutU32(state.SweepHeader + 4, bins);
    PutU16(state.SweepHeader + 8, 1);
    PutI16(state.SweepHeader + 12, -40);
    state.SweepHeader[14] = statusBits;
    state.SweepBins = bins;
}

// Levels from -125 to -35 dBm in the given trace records.
inline void FillNoise(CAnalyzerState& state, std::initializer_list<int> records, uint32_t bins) {
    std::mt19937 random(5);
    std::uniform_real_distribution<double> noise(-125.0, -35.0);
    for (int k : records) {
        for (uint32_t j = 0; j < bins; ++j) state.TraceRecord[k].Level[j] = noise(random);
    }
}

}  // namespace tq::bench
