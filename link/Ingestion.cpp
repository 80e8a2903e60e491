#include "link/Ingestion.h"

#include <algorithm>
#include <cstring>

#include "engine/AnalyzerState.h"
#include "engine/BinUnits.h"
#include "engine/ByteOrder.h"
#include "engine/Commands.h"
#include "engine/TriggerStates.h"
#include "persistence/SettingsGroups.h"

namespace tq {

namespace {

constexpr double LEVEL_DBM_PER_UNIT = 0.0625;  // levels travel in 1/16 dB

struct CRbwStep {
    uint16_t Samples;
    double RbwKHz;
};
constexpr CRbwStep RBW_TABLE[] = {
    {80, 1000.0}, {160, 500.0}, {267, 300.0}, {800, 100.0}, {1600, 50.0},
};

// Where a segment goes and what it holds, from its header.
struct CSegment {
    const uint8_t* Params;  // 12 bytes: first bin, points, stride, samples
    uint32_t FirstBin;      // of the segment
    uint16_t Points;        // as the header says
    const uint8_t* Levels;
    uint32_t LevelsHeld;  // points the body actually carries
};

// Copies the header; bytes the body lacks read as 0.
void CopyHeader(uint8_t* header, int size, const uint8_t* body, int length) {
    const int held = std::clamp(length, 0, size);
    if (held > 0) std::memcpy(header, body, static_cast<size_t>(held));
    std::memset(header + held, 0, static_cast<size_t>(size - held));
}

uint32_t LevelsHeld(int length, int headerBytes) {
    return length > headerBytes ? static_cast<uint32_t>(length - headerBytes) / 2 : 0;
}

const uint8_t* LevelsAt(const uint8_t* body, int length, int headerBytes) {
    return length > headerBytes ? body + headerBytes : nullptr;
}

void PlaceSegment(CAnalyzerState& state, const CSegment& segment) {
    const uint32_t startBin = GetU32(segment.Params);
    const uint16_t stride = GetU16(segment.Params + 8);
    state.SweepBins = GetU32(segment.Params + 4);
    state.SegmentStartBin = (segment.FirstBin - startBin) / stride;
    state.SegmentBins = segment.Points;
}

bool SegmentEndsSweep(const CAnalyzerState& state) {
    return static_cast<uint64_t>(state.SegmentStartBin) + state.SegmentBins == state.SweepBins;
}

void TakeMarkerCentreRequest(CAnalyzerState& state) {
    if (state.MarkerCentreRequest == 0) return;
    state.MarkerRecentreBin = state.SweepBins / 2;
    state.MarkerRecentre = 1;
    state.MarkerCentreRequest = 0;
}

void StoreLevel(CTraceRecord& trace, uint32_t i, double v) {
    if (trace.Mode == TRACE_LIVE) {
        trace.Level[i] = v;
    } else if (trace.Mode == TRACE_PEAK_HOLD && v > trace.Level[i]) {
        trace.Level[i] = v;
    }
}

void StorePoints(CAnalyzerState& state, const CSegment& segment) {
    const uint32_t count = std::min<uint32_t>(segment.Points, segment.LevelsHeld);
    const uint64_t end = std::min<uint64_t>(uint64_t{state.SegmentStartBin} + count, MAX_POINTS);
    if (state.SegmentStartBin < end) {
        state.LevelChanges.Add(state.SegmentStartBin, static_cast<uint32_t>(end));
    }
    double* live = state.TraceRecord[0].Level;
    for (uint32_t j = 0; j < count; ++j) {
        const uint64_t index = static_cast<uint64_t>(state.SegmentStartBin) + j;
        if (index >= static_cast<uint64_t>(MAX_POINTS)) break;  // the rest lie further out
        const auto i = static_cast<uint32_t>(index);
        const double level = GetI16(segment.Levels + 2 * j) * LEVEL_DBM_PER_UNIT;
        live[i] = level;
        const double averaged = ScreenAverage(state, i, level);
        // The smoothed value depends only on (i, averaged) and the live trace,
        // which does not change between the three traces: it is formed once.
        const double v = VideoSmooth(state, i, averaged);
        for (int k = 1; k <= 3; ++k) StoreLevel(state.TraceRecord[k], i, v);
    }
}

// The reported block from the sweep's plan; a change is adopted as the
// operator's request and flagged for the status line.
void DeriveReportedBlock(CAnalyzerState& state, const uint8_t* params) {
    const uint32_t startBin = GetU32(params);
    const uint32_t bins = GetU32(params + 4);
    const uint16_t stride = GetU16(params + 8);
    const uint16_t samples = GetU16(params + 10);
    state.StartMHz = BinsToMHz(startBin);
    state.SpanMHz = static_cast<double>(stride) * static_cast<double>(bins) * MHZ_PER_BIN;
    state.RbwKHz = RbwForSamples(samples, state.RbwKHz);
    state.CenterMHz = state.SpanMHz * 0.5 + state.StartMHz;

    uint8_t reported[REPORTED_BLOCK_BYTES];
    state.ReportedBlockBytes(reported);
    if (std::memcmp(reported, state.LastReported, REPORTED_BLOCK_BYTES) == 0) return;
    std::memcpy(state.LastReported, reported, REPORTED_BLOCK_BYTES);
    // The request block has the same layout, so it takes the whole block:
    // centre, span, RBW, the start in the first spare, the reserved zero.
    state.SetCenterMHz = state.CenterMHz;
    state.SetSpanMHz = state.SpanMHz;
    state.SetRbwKHz = state.RbwKHz;
    state.SetSpare[0] = state.StartMHz;
    state.SetSpare[1] = 0.0;
    state.PlanChanged = 1;
}

// True when a reported block differs from its saved copy, which then takes it.
template <int N>
bool ReportChanged(const uint8_t* reported, uint8_t (&saved)[N]) {
    if (std::memcmp(reported, saved, N) == 0) return false;
    std::memcpy(saved, reported, N);
    return true;
}

}  // namespace

double RbwForSamples(uint16_t samples, double current) {
    for (const CRbwStep& step : RBW_TABLE) {
        if (step.Samples == samples) return step.RbwKHz;
    }
    return current;
}

void IngestSweepSegment(CAnalyzerState& state, const uint8_t* body, int length) {
    uint8_t header[SWEEP_HEADER_BYTES];
    CopyHeader(header, SWEEP_HEADER_BYTES, body, length);
    if (GetU16(header + 8) == 0) return;

    std::memcpy(state.SweepHeader, header, SWEEP_HEADER_BYTES);
    const CSegment segment{state.SweepHeader, GetU32(header + 15), GetU16(header + 19),
                           LevelsAt(body, length, SWEEP_HEADER_BYTES),
                           LevelsHeld(length, SWEEP_HEADER_BYTES)};
    PlaceSegment(state, segment);

    // Sweeps that stream in while the start screen shows do not overwrite
    // the stored settings.
    if (state.StartScreenDone != 0) {
        if (ReportChanged(header, state.SavedSweepParams)) SaveSettingsGroup(state, 1);
        if (ReportChanged(header + SWEEP_PARAMS_BYTES, state.SavedRefReport)) {
            SaveSettingsGroup(state, 2);
        }
    }

    state.SweepComplete = SegmentEndsSweep(state) ? 1 : 0;
    TakeMarkerCentreRequest(state);
    StorePoints(state, segment);
    DeriveReportedBlock(state, state.SweepHeader);
}

void IngestTriggeredSegment(CAnalyzerState& state, const uint8_t* body, int length) {
    // Only a triggered measurement that was started (GO sent, STOP not yet)
    // takes them: a stray one would otherwise hold the trigger state for good.
    if (state.AcqMode != ACQ_TRIGGERED) {
        ++state.UnaskedTriggeredSegments;
        return;
    }
    uint8_t header[TRIGGERED_HEADER_BYTES];
    CopyHeader(header, TRIGGERED_HEADER_BYTES, body, length);
    if (GetU16(header + 8) == 0) return;

    std::memcpy(state.TrigSweepParams, header, SWEEP_PARAMS_BYTES);
    std::memcpy(state.TrigReport, header + 12, sizeof state.TrigReport);
    std::memcpy(state.TrigRefReport, header + 16, sizeof state.TrigRefReport);
    const CSegment segment{state.TrigSweepParams, GetU32(header + 19), GetU16(header + 23),
                           LevelsAt(body, length, TRIGGERED_HEADER_BYTES),
                           LevelsHeld(length, TRIGGERED_HEADER_BYTES)};
    PlaceSegment(state, segment);

    if (state.StartScreenDone != 0) {
        if (ReportChanged(state.TrigSweepParams, state.SavedSweepParams)) {
            SaveTriggeredSettingsGroup(state, 1);
        }
        if (ReportChanged(state.TrigRefReport, state.SavedRefReport)) {
            SaveTriggeredSettingsGroup(state, 2);
        }
        if (ReportChanged(state.TrigReport, state.SavedTrigReport)) SaveSettingsGroup(state, 10);
    }

    state.TriggerState = SegmentEndsSweep(state) ? TRIGGER_ARMED : TRIGGER_SWEEPING;
    ++state.TriggeredSegments;
    TakeMarkerCentreRequest(state);
    StorePoints(state, segment);
    DeriveReportedBlock(state, state.TrigSweepParams);
}

}  // namespace tq
