// Whole sweeps out of a log's message records: the type 6 (normal) and type
// 10 (triggered) segments of one plan, gathered in order from the sweep's
// first point to its last. A sweep whose segments do not follow on (a lost
// frame, a plan change) is dropped, so only completed sweeps come out.
#pragma once

#include <cstdint>
#include <vector>

namespace tq {

struct CLogRecord;

// Points the analyzer keeps per sweep; longer sweeps are not gathered.
constexpr uint32_t LOG_SWEEP_MAX_POINTS = 30000;
constexpr int LOG_SEGMENT_HEADER_BYTES = 21;
constexpr int LOG_TRIGGERED_HEADER_BYTES = 25;

// What every segment of a sweep repeats: its plan and what the board reported.
struct CLogSweepPlan {
    uint8_t Type = 0;  // 6 or 10
    uint32_t StartBin = 0;
    uint32_t Bins = 0;
    uint16_t Stride = 0;
    uint16_t Samples = 0;
    int16_t RefLvl = 0;
    uint8_t Flags = 0;
    bool SamePlan(const CLogSweepPlan& other) const {
        return Type == other.Type && StartBin == other.StartBin && Bins == other.Bins &&
               Stride == other.Stride && Samples == other.Samples;
    }
};

struct CLogSweep {
    CLogSweepPlan Plan;
    std::vector<int16_t> Levels;  // Plan.Bins points, in 1/16 dB
    uint64_t FirstOffset = 0;     // the record of its first segment
    uint64_t LastOffset = 0;      // the record of its last segment
};

// The segment fields of a type 6 or 10 payload (the check byte included).
struct CLogSegment {
    CLogSweepPlan Plan;
    uint32_t FirstBin = 0;
    uint16_t Points = 0;
    const uint8_t* Levels = nullptr;  // Points x i16
};
// False when the record is no segment or its fields do not fit its length.
bool ReadLogSegment(uint8_t type, const uint8_t* payload, int length, CLogSegment& out);

class CLogSweepAssembler {
public:
    // True when this record completed a sweep; Sweep() then holds it until
    // the next call.
    bool Add(const CLogRecord& record);
    const CLogSweep& Sweep() const { return Current; }
    uint64_t Completed() const { return Count; }

private:
    CLogSweep Current;
    uint32_t NextPoint = 0;
    bool Open = false;
    uint64_t Count = 0;
};

}  // namespace tq
