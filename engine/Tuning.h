// The arithmetic between the operator's centre, span and RBW (MHz, kHz) and the
// board's 50 kHz bins: coverage tests, pulling windows into the bands, and the
// sweep request of command 4.
#pragma once

#include <cstdint>

#include "engine/BinUnits.h"

namespace tq {

class CAnalyzerState;

// What the value handed to FitSpanForEntry is.
constexpr int ENTRY_CENTRE = 0;
constexpr int ENTRY_START = 1;
constexpr int ENTRY_STOP = 2;
constexpr int ENTRY_SPAN = 10;

// Samples per bin by RBW: the first row whose bound the RBW exceeds, else the
// narrowest setting. Samples x RBW stays near 80000.
struct CRbwSamples {
    double AboveKHz;
    uint16_t Samples;
};
inline constexpr CRbwSamples SAMPLES_BY_RBW[] = {
    {750.0, 80},
    {400.0, 160},
    {200.0, 267},
    {75.0, 800},
};
constexpr uint16_t SAMPLES_NARROWEST_RBW = 1600;

uint16_t SamplesForRbw(double rbwKHz);

// 0 outside every coverage range, -1 inside one but less than 1 MHz from its
// edges, otherwise the range's 1-based number.
int16_t LocateInCoverage(const CAnalyzerState& state, double f);

// The narrowest span the board sweeps: one bin. Below it the plan has no bins.
constexpr double SMALLEST_SPAN_MHZ = MHZ_PER_BIN;

// True when a span (MHz) gives a sweep request of at least one bin.
bool SpanIsSweepable(double spanMHz);

// f itself when covered, else the nearest band start (stop); 0 with no bands.
double SnapToBandStart(const CAnalyzerState& state, double f);
double SnapToBandStop(const CAnalyzerState& state, double f);

// The span that fits the entered value into the bands. ENTRY_STOP also sets
// SetCenterMHz; an unknown kind leaves the requested span as it is. A window
// about a centre (ENTRY_CENTRE, ENTRY_SPAN) never starts below the lowest band.
double FitSpanForEntry(CAnalyzerState& state, int kind, double x);

// The window of width SetSpanMHz around c, pulled into the bands; its centre.
double FitCentre(const CAnalyzerState& state, double c);

// The widest span of up to s symmetric about SetCenterMHz inside the bands.
double FitSpan(const CAnalyzerState& state, double s);

// Corrects the request, fills SweepRequest, clears traces 1 to 3 and sends
// command 4. Returns SendCommand's result.
int SendSweepRequest(CAnalyzerState& state, bool clearPresets);

}  // namespace tq
