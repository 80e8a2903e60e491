/*
 * Changes the plot markers in the analyzer state from taps and frames what is on when painting.
 * Press finds the button under the stylus and makes the change; Tap clicks if Press took it, then
 * saves the settings group either way. The overlay reads the same state, so it needs no word from
 * the handler.
 */
#include "touch/MarkerPanel.h"

#include <QPainter>
#include <algorithm>
#include <iterator>

#include "persistence/SettingsGroups.h"
#include "resources/PanelLayout.h"
#include "touch/ControlPanel.h"
#include "touch/PanelDrawing.h"

namespace tq {

namespace {
// The step of each arrow button: <<, <, >, >>.
constexpr int ARROW_STEPS[] = {-MARKER_LARGE_STEP, -MARKER_SMALL_STEP, MARKER_SMALL_STEP,
                               MARKER_LARGE_STEP};
// ArrowStep finds a step by its button's index, so each row of buttons must be as long as the
// table of steps.
static_assert(std::size(ARROW_STEPS) == std::size(MARKER_STEP_BUTTONS));
static_assert(std::size(ARROW_STEPS) == std::size(DELTA_STEP_BUTTONS));

// The step of the arrow under the stylus, or 0.
int ArrowStep(const CScreenRect (&buttons)[4], int x, int y) {
    for (size_t i = 0; i < std::size(buttons); ++i) {
        if (buttons[i].Contains(x, y)) return ARROW_STEPS[i];
    }
    // No arrow has a step of 0, so 0 can stand for a miss.
    return 0;
}

void Toggle(uint8_t& flag) { flag = flag != 0 ? 0 : 1; }
}  // namespace

uint16_t StepMarkerBin(uint16_t bin, int step, uint32_t sweepBins) {
    // Bin 5 with a step of -20 gives -15, which the cast turns into 65521.
    if (step < 0) return static_cast<uint16_t>(bin + step);
    // The test for 0 keeps the unsigned subtraction from wrapping round. With 400 bins, 390 + 20
    // stops at 399, and a bin left beyond the end of a shorter sweep is pulled back to its last
    // bin.
    const uint32_t lastBin = std::min<uint32_t>(sweepBins == 0 ? 0 : sweepBins - 1, UINT16_MAX);
    return static_cast<uint16_t>(
        std::min<uint32_t>(uint32_t{bin} + static_cast<uint32_t>(step), lastBin));
}

void CMarkerHandler::Tap(int x, int y) {
    if (Press(x, y)) Panel.ClickCue();
    SaveSettingsGroup(Panel.State, MARKER_SETTINGS_GROUP);
}

// Whether the tap was taken.
bool CMarkerHandler::Press(int x, int y) {
    CAnalyzerState& state = Panel.State;
    CPlotMarkers& markers = state.PlotMarkers;
    if (MARKER_ON_BUTTONS[0].Contains(x, y)) {
        Toggle(markers.MarkerOn);
        return true;
    }
    if (MARKER_ON_BUTTONS[1].Contains(x, y)) {
        Toggle(markers.DeltaOn);
        return true;
    }
    if (MARKER_PEAK_BUTTON.Contains(x, y)) {
        markers.MarkerBin = markers.PeakBin;
        return true;
    }
    if (MARKER_CENTRE_BUTTON.Contains(x, y)) {
        // Taken when the next sweep arrives; the tuning stays as it is.
        state.MarkerCentreRequest = 1;
        return true;
    }
    if (const int step = ArrowStep(MARKER_STEP_BUTTONS, x, y); step != 0) {
        markers.MarkerBin = StepMarkerBin(markers.MarkerBin, step, state.SweepBins);
        return true;
    }
    if (const int step = ArrowStep(DELTA_STEP_BUTTONS, x, y); step != 0) {
        markers.DeltaBin = StepMarkerBin(markers.DeltaBin, step, state.SweepBins);
        return true;
    }
    // Traces count from 1 in TraceRecord and MarkerTrace, while the buttons count from 0: trace 2
    // has button 1.
    for (int t = 1; t <= static_cast<int>(std::size(MARKER_TRACE_BUTTONS)); ++t) {
        if (!MARKER_TRACE_BUTTONS[t - 1].Contains(x, y)) continue;
        // A blank trace has nothing for the markers to read.
        if (state.TraceRecord[t].Mode <= 0) return false;
        markers.MarkerTrace = static_cast<int16_t>(t);
        return true;
    }
    return false;
}

void CMarkerOverlay::Paint(QPainter& painter, const CPanelFonts&) {
    const CPlotMarkers& markers = Panel.State.PlotMarkers;
    if (markers.MarkerOn != 0) DrawHighlight(painter, MARKER_ON_HIGHLIGHTS[0], HIGHLIGHT_YELLOW);
    if (markers.DeltaOn != 0) DrawHighlight(painter, MARKER_ON_HIGHLIGHTS[1], HIGHLIGHT_YELLOW);
    const int trace = markers.MarkerTrace;
    // Keeps trace - 1 inside the button table; a MarkerTrace of 0 frames no trace button.
    if (trace >= 1 && trace <= static_cast<int>(std::size(MARKER_TRACE_BUTTONS))) {
        DrawHighlight(painter, MARKER_TRACE_BUTTONS[trace - 1], HIGHLIGHT_YELLOW);
    }
}

}  // namespace tq
