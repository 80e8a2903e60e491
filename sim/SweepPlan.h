// The sweep a board is asked for: first bin, points, stride and samples per
// point, as command 4 carries them and every sweep header repeats them.
#pragma once

#include <cstdint>

#include "link/BoardFrame.h"

namespace tq::sim {

constexpr int SWEEP_PLAN_BYTES = BOARD_PLAN_BYTES;
constexpr double BIN_MHZ = 0.05;
constexpr uint32_t MAX_PLAN_POINTS = 30000;

struct CSweepPlan {
    uint32_t StartBin = 48000;  // 2400 MHz
    uint32_t Points = 400;
    uint16_t Stride = 1;
    uint16_t Samples = 1600;

    double PointMHz(uint32_t point) const {
        return (static_cast<double>(StartBin) + static_cast<double>(point) * Stride) * BIN_MHZ;
    }
    bool operator==(const CSweepPlan&) const = default;
};

// Resolution bandwidth of a samples count; 0 for a count the board lacks.
double RbwKHzForSamples(uint16_t samples);

void PutSweepPlan(uint8_t* out, const CSweepPlan& plan);
CSweepPlan GetSweepPlan(const uint8_t* in);
// A plan the receiver can run: points and stride non-zero, a known samples count.
bool PlanIsServable(const CSweepPlan& plan);

}  // namespace tq::sim
