#include "engine/Tuning.h"

#include <algorithm>
#include <cmath>

#include "engine/AnalyzerState.h"
#include "engine/ByteOrder.h"
#include "engine/Commands.h"
#include "engine/TriggerStates.h"

namespace tq {

namespace {

constexpr double NO_DISTANCE_YET = 1000000.0;
constexpr double EDGE_MARGIN_MHZ = 1.0;
constexpr double TRIGGERED_MAX_SPAN_MHZ = 20.0;
constexpr double TRIGGERED_RECENTRE_SPAN_MHZ = 19.8;
constexpr double TRIGGER_GRID_PER_MHZ = 5.0;
constexpr double TRIGGER_GRID_MHZ = 0.2;
constexpr double WIDE_SPAN_MHZ = 1500.0;
constexpr double WIDE_SPAN_RBW_KHZ = 1000.0;
constexpr double BINS_PER_KHZ = 0.02;
constexpr uint32_t POINTS_PER_SWEEP = 200;
constexpr uint16_t STRIDE_MAX = 0xFFFF;

// Truncation to an unsigned bin number. Below 0 (or NaN) there is no bin, so
// the sweep starts at the first one; beyond 32 bits it stays at the last.
uint32_t TruncateToBins(double v) {
    if (!(v > 0.0)) return 0;
    if (v >= 4294967296.0) return UINT32_MAX;
    return static_cast<uint32_t>(v);
}

// A stride of 0 would divide the bin count by zero and a stride cut to 16 bits
// could become 0 or tiny, so it is kept between 1 and the field's maximum.
uint16_t TruncateToStride(double v) {
    if (!(v >= 1.0)) return 1;
    if (v >= STRIDE_MAX) return STRIDE_MAX;
    return static_cast<uint16_t>(v);
}

// The band edge (start or stop, by `edge`) nearest to f; ties keep the
// earlier entry. 0 with an empty table.
double NearestBandEdge(const CAnalyzerState& state, double f,
                       uint32_t (CAnalyzerState::*edge)(int) const) {
    double best = NO_DISTANCE_YET;
    double result = 0.0;
    for (int i = 0; i < state.BandEntries(); ++i) {
        const double at = BinsToMHz((state.*edge)(i));
        const double distance = std::fabs(at - f);
        if (distance < best) {
            best = distance;
            result = at;
        }
    }
    return result;
}

// The span in 50 kHz bins, as the sweep request counts them.
double SpanBins(double spanMHz) { return spanMHz * 1000.0 * BINS_PER_KHZ; }

// A window symmetric about `centre` is cut so it starts no lower than the
// lowest band: mirrored from a far band's stop, its start can otherwise fall
// below all coverage, even below 0 MHz.
double KeepAboveLowestBand(const CAnalyzerState& state, double centre, double span) {
    if (state.BandEntries() == 0) return span;
    double lowest = BinsToMHz(state.BandStart(0));
    for (int i = 1; i < state.BandEntries(); ++i) {
        lowest = std::min(lowest, BinsToMHz(state.BandStart(i)));
    }
    if (centre <= lowest) return span;
    return std::min(span, 2 * (centre - lowest));
}

}  // namespace

bool SpanIsSweepable(double spanMHz) { return TruncateToBins(SpanBins(spanMHz)) >= 1; }

uint16_t SamplesForRbw(double rbwKHz) {
    for (const CRbwSamples& row : SAMPLES_BY_RBW) {
        if (rbwKHz > row.AboveKHz) return row.Samples;
    }
    return SAMPLES_NARROWEST_RBW;
}

int16_t LocateInCoverage(const CAnalyzerState& state, double f) {
    for (int i = 0; i < state.CoverageRanges(); ++i) {
        const double lo = BinsToMHz(state.CoverageStart[i]);
        const double hi = BinsToMHz(state.CoverageStop[i]);
        if (lo <= f && f <= hi) {
            if (f - EDGE_MARGIN_MHZ < lo || f + EDGE_MARGIN_MHZ > hi) return -1;
            return static_cast<int16_t>(i + 1);
        }
    }
    return 0;
}

double SnapToBandStart(const CAnalyzerState& state, double f) {
    if (LocateInCoverage(state, f) != 0) return f;
    return NearestBandEdge(state, f, &CAnalyzerState::BandStart);
}

double SnapToBandStop(const CAnalyzerState& state, double f) {
    for (int i = 0; i < state.BandEntries(); ++i) {
        if (BinsToMHz(state.BandStart(i)) <= f && f <= BinsToMHz(state.BandStop(i))) return f;
    }
    return NearestBandEdge(state, f, &CAnalyzerState::BandStop);
}

double FitSpanForEntry(CAnalyzerState& state, int kind, double x) {
    switch (kind) {
        case ENTRY_CENTRE: {
            const double start = SnapToBandStart(state, x - state.SpanMHz / 2);
            const double stop = SnapToBandStop(state, 2 * state.SetCenterMHz - start);
            return KeepAboveLowestBand(state, state.SetCenterMHz, 2 * (stop - state.SetCenterMHz));
        }
        case ENTRY_START: {
            const double stop = SnapToBandStop(state, x + state.SpanMHz);
            return stop - x;
        }
        case ENTRY_STOP: {
            const double start = state.CenterMHz - state.SpanMHz / 2;
            const double stop = SnapToBandStop(state, x);
            const double span = stop - start;
            state.SetCenterMHz = start + span / 2;
            return span;
        }
        case ENTRY_SPAN: {
            const double start = SnapToBandStart(state, state.CenterMHz - x / 2);
            const double stop = SnapToBandStop(state, 2 * state.CenterMHz - start);
            return KeepAboveLowestBand(state, state.CenterMHz, 2 * (stop - state.CenterMHz));
        }
        default:
            return state.SetSpanMHz;
    }
}

double FitCentre(const CAnalyzerState& state, double c) {
    double start = SnapToBandStart(state, c - state.SetSpanMHz / 2);
    const double stop = SnapToBandStop(state, start + state.SetSpanMHz);
    // A window cut short at a band's top keeps its width by moving its start
    // down. The width is the requested one: the reported span may still be the
    // old, wider plan (the triggered cap to 20 MHz), and widening by it would
    // push the centre out of the band.
    if (stop - start < state.SetSpanMHz) start = stop - state.SetSpanMHz;
    return (start + stop) / 2;
}

double FitSpan(const CAnalyzerState& state, double s) {
    const double start = SnapToBandStart(state, state.SetCenterMHz - s / 2);
    const double stop = SnapToBandStop(state, start + s);
    const double left = state.SetCenterMHz - start;
    const double right = stop - state.SetCenterMHz;
    return left < right ? 2 * left : 2 * right;
}

int SendSweepRequest(CAnalyzerState& state, bool clearPresets) {
    if (clearPresets) {
        state.BGPreset = 0;
        state.APreset = 0;
    }

    if (TriggeredMeasurement(state.TriggerState)) {
        bool recentre = false;
        if (state.SetSpanMHz > TRIGGERED_MAX_SPAN_MHZ) {
            state.SetSpanMHz = TRIGGERED_MAX_SPAN_MHZ;
            recentre = true;
        } else if (state.SetSpanMHz >= TRIGGERED_RECENTRE_SPAN_MHZ) {
            recentre = true;
        }
        if (recentre) {
            const double grid = std::floor(state.SetCenterMHz * TRIGGER_GRID_PER_MHZ);
            state.SetCenterMHz = FitCentre(state, grid * TRIGGER_GRID_MHZ);
        }
    }

    if (state.SetSpanMHz > WIDE_SPAN_MHZ) state.SetRbwKHz = WIDE_SPAN_RBW_KHZ;

    const uint32_t startBin =
        TruncateToBins((state.SetCenterMHz - state.SetSpanMHz * 0.5) * BINS_PER_MHZ);
    const double spanBins = SpanBins(state.SetSpanMHz);
    const uint32_t n = TruncateToBins(spanBins);
    const uint32_t minimumStride = n / POINTS_PER_SWEEP + (spanBins < POINTS_PER_SWEEP ? 1 : 0);
    const double rbwBins = state.SetRbwKHz * BINS_PER_KHZ;
    const uint16_t stride = TruncateToStride(rbwBins < minimumStride ? rbwBins : minimumStride);
    const uint32_t bins = n / stride;
    const uint16_t samples = SamplesForRbw(state.SetRbwKHz);

    PutU32(state.SweepRequest, startBin);
    PutU32(state.SweepRequest + 4, bins);
    PutU16(state.SweepRequest + 8, stride);
    PutU16(state.SweepRequest + 10, samples);

    for (int trace = 1; trace <= 3; ++trace) state.ClearTraceLevels(trace);

    return state.SendCommand(CMD_SWEEP, state.SweepRequest, SWEEP_PARAMS_BYTES);
}

}  // namespace tq
