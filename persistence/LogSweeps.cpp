/*
 * Decodes segment payloads and joins them into one sweep. Add turns a segment's first bin into a
 * point index, which must equal NextPoint for the sweep to go on. Open says whether a sweep is
 * being gathered; after a gap it stays false until a segment with index 0 arrives.
 */
#include "persistence/LogSweeps.h"

#include <cstring>

#include "engine/ByteOrder.h"
#include "persistence/LogFileReader.h"

namespace tq {

namespace {

constexpr uint8_t SWEEP_SEGMENT = 6;
constexpr uint8_t TRIGGERED_SEGMENT = 10;

}  // namespace

bool ReadLogSegment(uint8_t type, const uint8_t* p, int length, CLogSegment& out) {
    int header = 0;
    if (type == SWEEP_SEGMENT) header = LOG_SEGMENT_HEADER_BYTES;
    if (type == TRIGGERED_SEGMENT) header = LOG_TRIGGERED_HEADER_BYTES;
    // The header and the check byte must be present before any field is read.
    if (header == 0 || length < header + 1) return false;
    CLogSweepPlan& plan = out.Plan;
    plan.Type = type;
    plan.StartBin = GetU32(p);
    plan.Bins = GetU32(p + 4);
    plan.Stride = GetU16(p + 8);
    plan.Samples = GetU16(p + 10);
    if (type == SWEEP_SEGMENT) {
        plan.RefLvl = GetI16(p + 12);
        plan.Flags = p[14];
        out.FirstBin = GetU32(p + 15);
        out.Points = GetU16(p + 19);
    } else {
        plan.RefLvl = GetI16(p + 16);
        plan.Flags = p[18];
        out.FirstBin = GetU32(p + 19);
        out.Points = GetU16(p + 23);
    }
    out.Levels = p + header;
    // Ten points of type 6 need 21 + 20 + 1 = 42 bytes. A zero stride is refused because Add
    // divides by it. On false, out may already be partly filled.
    return header + 2 * static_cast<int>(out.Points) + 1 <= length && plan.Stride != 0;
}

bool CLogSweepAssembler::Add(const CLogRecord& record) {
    CLogSegment segment;
    if (!ReadLogSegment(record.Type, record.Payload, record.Length, segment)) return false;
    const CLogSweepPlan& plan = segment.Plan;
    if (segment.FirstBin < plan.StartBin) return false;
    const uint32_t offset = segment.FirstBin - plan.StartBin;
    if (offset % plan.Stride != 0) return false;
    // With start bin 1000 and stride 2, first bin 1200 is point 100.
    const uint32_t index = offset / plan.Stride;
    // Point 0 starts afresh, dropping any unfinished sweep.
    if (index == 0) {
        Open = plan.Bins > 0 && plan.Bins <= LOG_SWEEP_MAX_POINTS;
        if (!Open) return false;
        Current.Plan = plan;
        Current.Levels.assign(plan.Bins, 0);
        Current.FirstOffset = record.Offset;
        NextPoint = 0;
    } else if (!Open || !Current.Plan.SamePlan(plan) || index != NextPoint) {
        Open = false;  // a segment went missing: wait for the next sweep
        return false;
    }
    // Added in 64 bits so that a large index cannot wrap past the limit and write outside Levels.
    if (static_cast<uint64_t>(index) + segment.Points > Current.Plan.Bins) {
        Open = false;
        return false;
    }
    for (uint32_t j = 0; j < segment.Points; ++j) {
        Current.Levels[index + j] = GetI16(segment.Levels + 2 * j);
    }
    NextPoint = index + segment.Points;
    // The last segment's reference level and status bits stand for the sweep.
    Current.Plan.RefLvl = plan.RefLvl;
    Current.Plan.Flags = plan.Flags;
    Current.LastOffset = record.Offset;
    if (NextPoint != Current.Plan.Bins) return false;
    Open = false;
    ++Count;
    return true;
}

}  // namespace tq
