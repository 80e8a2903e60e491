// The texts and symbols over the spectrum: marker and delta readouts,
// averaging and smoothing state, the board's warnings, the time marker, the
// trigger state, the log size and the channel outlines.
#pragma once

#include <cstdint>

class QPainter;

namespace tq {

class CAnalyzerState;
class CSpectrumPlot;

// Frequency of a sweep bin in MHz.
double MarkerFrequencyMHz(const CAnalyzerState& state, uint32_t bin);

void DrawFullOverlays(QPainter& painter, CSpectrumPlot& plot, const CAnalyzerState& state,
                      uint32_t logFileBytes);

}  // namespace tq
