// Payloads of sweep segments as the board sends them (no check byte).
#pragma once

#include <cstdint>
#include <vector>

#include "engine/ByteOrder.h"

namespace tq::test {

// The defaults describe one sweep of 400 bins from bin 48000 at stride 1, which is what a test
// gets by passing {}. Tests fill the fields by position, as in {48000, 400, 1, 1600}, so
// reordering them would silently change those plans.
struct CSweepPlan {
    uint32_t StartBin = 48000;
    uint32_t Bins = 400;
    uint16_t Stride = 1;
    uint16_t Samples = 1600;
};

inline void AppendU16(std::vector<uint8_t>& out, uint16_t v) {
    uint8_t b[2];
    PutU16(b, v);
    out.insert(out.end(), b, b + 2);
}

inline void AppendU32(std::vector<uint8_t>& out, uint32_t v) {
    uint8_t b[4];
    PutU32(b, v);
    out.insert(out.end(), b, b + 4);
}

// Twelve bytes: two 32-bit words, then two 16-bit ones, which puts the stride at offset 8.
inline void AppendPlan(std::vector<uint8_t>& out, const CSweepPlan& plan) {
    AppendU32(out, plan.StartBin);
    AppendU32(out, plan.Bins);
    AppendU16(out, plan.Stride);
    AppendU16(out, plan.Samples);
}

// The count is cut to 16 bits, so at most 65535 levels can be announced correctly. A level keeps
// its bit pattern through the cast: -800 goes out as 0xFCE0.
inline void AppendSegment(std::vector<uint8_t>& out, uint32_t firstBin,
                          const std::vector<int16_t>& levels) {
    AppendU32(out, firstBin);
    AppendU16(out, static_cast<uint16_t>(levels.size()));
    for (int16_t v : levels) AppendU16(out, static_cast<uint16_t>(v));
}

// Type 6: plan, reference level, status bits, segment first bin, points.
inline std::vector<uint8_t> SweepSegment(const CSweepPlan& plan, uint32_t firstBin,
                                         const std::vector<int16_t>& levels, int16_t refLvl = -40,
                                         uint8_t flags = 0) {
    // 21 bytes come before the first level: 12 of plan, 2, 1, 4 and 2.
    std::vector<uint8_t> out;
    AppendPlan(out, plan);
    AppendU16(out, static_cast<uint16_t>(refLvl));
    out.push_back(flags);
    AppendSegment(out, firstBin, levels);
    return out;
}

// Type 10: plan, trigger level and delay words, reference level, status
// bits, segment first bin, points.
inline std::vector<uint8_t> TriggeredSegment(const CSweepPlan& plan, uint16_t levelWord,
                                             uint16_t delayWord, int16_t refLvl, uint32_t firstBin,
                                             const std::vector<int16_t>& levels) {
    // The two extra words make this header 25 bytes long.
    std::vector<uint8_t> out;
    AppendPlan(out, plan);
    AppendU16(out, levelWord);
    AppendU16(out, delayWord);
    AppendU16(out, static_cast<uint16_t>(refLvl));
    out.push_back(0);
    AppendSegment(out, firstBin, levels);
    return out;
}

}  // namespace tq::test
