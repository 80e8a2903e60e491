/*
 * Tunes the analyzer from a table of band and channel buttons. A tap finds its button, and Tune
 * then stores the wanted centre, span and bandwidth, requests the sweep, sets a plan flag where
 * one applies, and sends the reference level. A tap outside the buttons changes nothing and makes
 * no sound.
 */
#include "touch/PresetPanel.h"

#include "engine/Commands.h"
#include "engine/Tuning.h"
#include "resources/PanelLayout.h"
#include "resources/PresetLayout.h"
#include "touch/ControlPanel.h"

namespace tq {

void CPresetHandler::Tap(int x, int y) {
    if (PRESET_BAND_BUTTON.Contains(x, y)) {
        Tune(Band.CentreMHz, Band.SpanMHz, Band.RbwKHz, true);
        return;
    }
    for (const CPresetChannel& channel : Band.Channels) {
        if (channel.Rect.Contains(x, y)) {
            Tune(channel.CentreMHz, channel.SpanMHz, PRESET_CHANNEL_RBW_KHZ, false);
            return;
        }
    }
}

void CPresetHandler::Tune(double centreMHz, double spanMHz, double rbwKHz, bool setsPlan) {
    CAnalyzerState& state = Panel.State;
    state.SetCenterMHz = centreMHz;
    state.SetSpanMHz = spanMHz;
    state.SetRbwKHz = rbwKHz;
    // Passing true clears the plan flags, so the flags below must be set after this call.
    SendSweepRequest(state, true);
    // The plan flag outlives this request: the next request that clears the
    // flags, or loaded settings, end it.
    if (setsPlan && Band.Plan == EPresetPlan::Plan2400) state.BGPreset = 1;
    if (setsPlan && Band.Plan == EPresetPlan::Plan5000) state.APreset = 1;
    state.SetRefLvl = PRESET_REF_LEVEL_DBM;
    SendRefLevel(state, state.SetRefLvl);
    Panel.ClickCue();
}

}  // namespace tq
