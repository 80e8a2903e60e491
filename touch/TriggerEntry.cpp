/*
 * Readies the shared analyzer state, opens the panel by its request number, then clamps the stored
 * level.
 */
#include "touch/TriggerEntry.h"

#include <algorithm>

#include "display/MeasurementView.h"
#include "engine/TriggerStates.h"
#include "touch/ControlPanel.h"

namespace tq {

void EnterTriggerPanel(CControlPanel& panel) {
    CAnalyzerState& state = panel.State;
    state.DisplayMode = DISPLAY_SPECTRUM;
    state.TriggerState = TRIGGER_NORMAL;
    panel.SetPanelTitle("Trigger");
    panel.OpenPanel(TRIGGER_PANEL_REQUEST);
    // With the reference at -30, a stored -60 becomes -50 and a stored -10 becomes -30.
    const int top = state.SetRefLvl;
    state.TriggerLevel = static_cast<int16_t>(
        std::clamp<int>(state.TriggerLevel, top - TRIGGER_LEVEL_RANGE_DB, top));
}

}  // namespace tq
