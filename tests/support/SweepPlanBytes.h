// A sweep plan as the 12 bytes of command 4: start bin, bins, stride, samples.
#pragma once

#include <cstdint>
#include <vector>

#include "engine/AnalyzerState.h"
#include "engine/ByteOrder.h"

namespace tq::test {

struct CPlan {
    uint32_t StartBin, Bins;
    uint16_t Stride, Samples;
};

inline std::vector<uint8_t> PlanBytes(const CPlan& plan) {
    std::vector<uint8_t> bytes(SWEEP_PARAMS_BYTES);
    PutU32(bytes.data(), plan.StartBin);
    PutU32(bytes.data() + 4, plan.Bins);
    PutU16(bytes.data() + 8, plan.Stride);
    PutU16(bytes.data() + 10, plan.Samples);
    return bytes;
}

}  // namespace tq::test
