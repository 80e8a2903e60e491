/*
 * Converts sweep plans to and from their 12-byte form and decides which plans can be run.
 */
#include "sim/SweepPlan.h"

#include "engine/ByteOrder.h"

namespace tq::sim {

// Samples times bandwidth in kHz stays near 80,000: 160 x 500, or 267 x 300.
double RbwKHzForSamples(uint16_t samples) {
    switch (samples) {
        case 80:
            return 1000.0;
        case 160:
            return 500.0;
        case 267:
            return 300.0;
        case 800:
            return 100.0;
        case 1600:
            return 50.0;
        default:
            return 0.0;
    }
}

// The caller provides SWEEP_PLAN_BYTES of room. GetSweepPlan() reads the same offsets, so both
// must change together.
void PutSweepPlan(uint8_t* out, const CSweepPlan& plan) {
    PutU32(out, plan.StartBin);
    PutU32(out + 4, plan.Points);
    PutU16(out + 8, plan.Stride);
    PutU16(out + 10, plan.Samples);
}

CSweepPlan GetSweepPlan(const uint8_t* in) {
    CSweepPlan plan;
    plan.StartBin = GetU32(in);
    plan.Points = GetU32(in + 4);
    plan.Stride = GetU16(in + 8);
    plan.Samples = GetU16(in + 10);
    return plan;
}

bool PlanIsServable(const CSweepPlan& plan) {
    // The zero that marks an unknown samples count fails the last test.
    return plan.Points > 0 && plan.Points <= MAX_PLAN_POINTS && plan.Stride > 0 &&
           RbwKHzForSamples(plan.Samples) > 0.0;
}

}  // namespace tq::sim
