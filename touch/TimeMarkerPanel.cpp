/*
 * Turns taps on three buttons into a display switch held by the panel and a count held in the
 * analyzer state, while the overlay asks the panel for the switch at each paint.
 */
#include "touch/TimeMarkerPanel.h"

#include "persistence/SettingsGroups.h"
#include "resources/PanelLayout.h"
#include "touch/ControlPanel.h"
#include "touch/PanelDrawing.h"

namespace tq {

namespace {
constexpr int TIME_MARKER_GROUP = 500;
enum { ON_BUTTON, OFF_BUTTON, RESET_BUTTON };
}  // namespace

void CTimeMarkerHandler::Tap(int x, int y) {
    CAnalyzerState& state = Panel.State;
    if (TIME_MARKER_BUTTONS[ON_BUTTON].Contains(x, y)) {
        Panel.Switches.TimeMarkerShow = 1;
        Panel.ClickCue();
    } else if (TIME_MARKER_BUTTONS[OFF_BUTTON].Contains(x, y)) {
        Panel.Switches.TimeMarkerShow = 0;
        Panel.ClickCue();
    } else if (TIME_MARKER_BUTTONS[RESET_BUTTON].Contains(x, y)) {
        state.TimeMarkerVal = 0;
        Panel.ClickCue();
    }
    // A tap that hits no button also gets here and writes the group.
    SaveSettingsGroup(state, TIME_MARKER_GROUP);
}

void CTimeMarkerOverlay::Paint(QPainter& painter, const CPanelFonts&) {
    // The highlight table shares the button indices, so ON must stay first and OFF second.
    const int lit = Panel.GetTimeMarkerShow() ? ON_BUTTON : OFF_BUTTON;
    DrawHighlight(painter, TIME_MARKER_HIGHLIGHTS[lit], HIGHLIGHT_YELLOW);
}

}  // namespace tq
