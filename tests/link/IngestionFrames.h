// Payloads of sweep segments as the board sends them (no check byte).
#pragma once

#include <cstddef>
#include <cstdint>
#include <utility>
#include <vector>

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
    out.push_back(static_cast<uint8_t>(v));
    out.push_back(static_cast<uint8_t>(v >> 8));
}

inline void AppendU32(std::vector<uint8_t>& out, uint32_t v) {
    AppendU16(out, static_cast<uint16_t>(v));
    AppendU16(out, static_cast<uint16_t>(v >> 16));
}

// Lays out a payload's fields one after another in a buffer sized up front,
// so building a frame never grows a vector from nothing (which GCC 12 at -O3
// takes for an overflow).
class CPayloadWriter {
public:
    explicit CPayloadWriter(size_t size) : Bytes(size) {}
    void U8(uint8_t v) { Bytes.at(At++) = v; }
    void U16(uint16_t v) {
        U8(static_cast<uint8_t>(v));
        U8(static_cast<uint8_t>(v >> 8));
    }
    void U32(uint32_t v) {
        U16(static_cast<uint16_t>(v));
        U16(static_cast<uint16_t>(v >> 16));
    }
    void Plan(const CSweepPlan& plan) {
        U32(plan.StartBin);
        U32(plan.Bins);
        U16(plan.Stride);
        U16(plan.Samples);
    }
    void Segment(uint32_t firstBin, const std::vector<int16_t>& levels) {
        U32(firstBin);
        U16(static_cast<uint16_t>(levels.size()));
        for (int16_t v : levels) U16(static_cast<uint16_t>(v));
    }
    std::vector<uint8_t> Take() { return std::move(Bytes); }

private:
    std::vector<uint8_t> Bytes;
    size_t At = 0;
};

constexpr size_t PLAN_BYTES = 12;
constexpr size_t SEGMENT_FIELD_BYTES = 6;  // first bin, point count

// Type 6: plan, reference level, status bits, segment first bin, points.
inline std::vector<uint8_t> SweepSegment(const CSweepPlan& plan, uint32_t firstBin,
                                         const std::vector<int16_t>& levels, int16_t refLvl = -40,
                                         uint8_t flags = 0) {
    CPayloadWriter out(PLAN_BYTES + 3 + SEGMENT_FIELD_BYTES + 2 * levels.size());
    out.Plan(plan);
    out.U16(static_cast<uint16_t>(refLvl));
    out.U8(flags);
    out.Segment(firstBin, levels);
    return out.Take();
}

// Type 10: plan, trigger level and delay words, reference level, status
// bits, segment first bin, points.
inline std::vector<uint8_t> TriggeredSegment(const CSweepPlan& plan, uint16_t levelWord,
                                             uint16_t delayWord, int16_t refLvl, uint32_t firstBin,
                                             const std::vector<int16_t>& levels) {
    CPayloadWriter out(PLAN_BYTES + 7 + SEGMENT_FIELD_BYTES + 2 * levels.size());
    out.Plan(plan);
    out.U16(levelWord);
    out.U16(delayWord);
    out.U16(static_cast<uint16_t>(refLvl));
    out.U8(0);
    out.Segment(firstBin, levels);
    return out.Take();
}

}  // namespace tq::test
