/*
 * Turns a graph column into a new centre frequency and a notch count into a new span, stores both
 * in the state and sends a sweep request.
 */
#include "touch/GraphZoom.h"

#include <algorithm>
#include <cstdint>

#include "engine/BinUnits.h"
#include "engine/Tuning.h"
#include "touch/ControlPanel.h"

namespace tq {

void OnGraphTap(CControlPanel& panel, int x, int) {
    const int16_t current = panel.GetCurrentPanel();
    if (current != PANEL_ZOOM_IN && current != PANEL_ZOOM_OUT) return;
    ZoomAtColumn(panel.State, x, current == PANEL_ZOOM_IN ? 1 : -1);
}

bool ZoomAtColumn(CAnalyzerState& state, int x, int notches) {
    if (notches == 0) return false;
    const int64_t bins = state.SweepBins;
    const int64_t stride = state.Stride();
    // Before the board has reported a sweep (or with a plan of no bin
    // spacing) no frequency lies under the stylus.
    if (bins == 0 || stride == 0) return false;
    // Scales the column to a bin offset: with 400 bins, x = 129 gives 100 * 400 / 200 = 200.
    // Columns outside the plot clamp to 0 or bins.
    const int64_t offset =
        std::clamp<int64_t>((int64_t{x} - GRAPH_FIRST_COLUMN) * bins / GRAPH_COLUMNS, 0, bins);
    state.SetCenterMHz = static_cast<double>(state.StartBin() + offset * stride) * MHZ_PER_BIN;

    double span = state.SetSpanMHz;
    if (notches < 0) {
        // Each doubling passes through FitSpan before the next: from 20 MHz, two notches ask for
        // 40, then for 80 if 40 was kept.
        for (int k = 0; k < -notches; ++k) span = FitSpan(state, 2.0 * span);
        if (span <= state.SpanMHz) return false;
    } else {
        for (int k = 0; k < notches; ++k) {
            const double s = FitSpan(state, 0.5 * span);
            if (k == 0 && s >= state.SpanMHz) return false;
            span = std::max(0.5 * s, ZOOM_NARROWEST_SPAN_MHZ);
        }
    }
    state.SetSpanMHz = span;
    SendSweepRequest(state, true);
    return true;
}

}  // namespace tq
