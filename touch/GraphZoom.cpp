#include "touch/GraphZoom.h"

#include <algorithm>
#include <cstdint>

#include "engine/BinUnits.h"
#include "engine/Tuning.h"
#include "touch/ControlPanel.h"

namespace tq {

void OnGraphTap(CControlPanel& panel, int x, int /*y*/) {
    const int16_t current = panel.GetCurrentPanel();
    if (current != PANEL_ZOOM_IN && current != PANEL_ZOOM_OUT) return;
    CAnalyzerState& state = panel.State;
    const int64_t bins = state.SweepBins;
    const int64_t stride = state.Stride();
    // Before the board has reported a sweep (or with a plan of no bin
    // spacing) no frequency lies under the stylus.
    if (bins == 0 || stride == 0) return;
    const int64_t offset =
        std::clamp<int64_t>((int64_t{x} - GRAPH_FIRST_COLUMN) * bins / GRAPH_COLUMNS, 0, bins);
    state.SetCenterMHz = static_cast<double>(state.StartBin() + offset * stride) * MHZ_PER_BIN;

    if (current == PANEL_ZOOM_OUT) {
        const double s = FitSpan(state, 2.0 * state.SetSpanMHz);
        if (s <= state.SpanMHz) return;
        state.SetSpanMHz = s;
    } else {
        const double s = FitSpan(state, 0.5 * state.SetSpanMHz);
        if (s >= state.SpanMHz) return;
        state.SetSpanMHz = std::max(0.5 * s, ZOOM_NARROWEST_SPAN_MHZ);
    }
    SendSweepRequest(state, true);
}

}  // namespace tq
