#include "touch/TracesPanel.h"

#include <QPainter>
#include <iterator>

#include "persistence/SettingsGroups.h"
#include "resources/PanelLayout.h"
#include "touch/ControlPanel.h"
#include "touch/PanelDrawing.h"

namespace tq {

void CTracesHandler::Tap(int x, int y) {
    CAnalyzerState& state = Panel.State;
    // The panel's copy starts from the modes in force, which the saved
    // settings or a settings file may have set since the last tap here.
    for (int n = 1; n <= TRACES_SHOWN; ++n) Panel.TraceMode[n - 1] = state.TraceRecord[n].Mode;
    bool hit = false;
    for (int n = 1; n <= TRACES_SHOWN && !hit; ++n) {
        for (size_t column = 0; column < std::size(TRACE_BUTTON_MODES); ++column) {
            if (!TraceButton(n, static_cast<int>(column)).Contains(x, y)) continue;
            Press(n, TRACE_BUTTON_MODES[column]);
            hit = true;
            break;
        }
    }
    if (hit) Panel.ClickCue();
    for (int n = 1; n <= TRACES_SHOWN; ++n) state.TraceRecord[n].Mode = Panel.TraceMode[n - 1];
    SaveSettingsGroup(state, TRACE_SETTINGS_GROUP);
}

void CTracesHandler::Press(int trace, int16_t mode) {
    int16_t* modes = Panel.TraceMode;
    // Live and peak-hold each belong to one trace at most; a trace that
    // loses its mode keeps its points.
    if (mode == TRACE_LIVE || mode == TRACE_PEAK_HOLD) {
        for (int n = 1; n <= TRACES_SHOWN; ++n)
            modes[n - 1] = static_cast<int16_t>(modes[n - 1] & ~mode);
    }
    modes[trace - 1] = mode;
    if (mode == TRACE_BLANK) Panel.State.ClearTraceLevels(trace);
}

void CTracesOverlay::Paint(QPainter& painter, const CPanelFonts&) {
    for (int n = 1; n <= TRACES_SHOWN; ++n) {
        const int16_t mode = Panel.State.TraceRecord[n].Mode;
        for (size_t column = 0; column < std::size(TRACE_BUTTON_MODES); ++column) {
            const int16_t wanted = TRACE_BUTTON_MODES[column];
            const bool shown = wanted == TRACE_BLANK ? mode == TRACE_BLANK : (mode & wanted) != 0;
            if (shown)
                DrawHighlight(painter, TraceButton(n, static_cast<int>(column)), HIGHLIGHT_WHITE);
        }
    }
}

}  // namespace tq
