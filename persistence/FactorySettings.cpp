/*
 * Writes the plan fields into the state, sends the sweep request and the reference level, then
 * resets the averaging, smoothing, trace and marker fields.
 */
#include "persistence/FactorySettings.h"

#include "engine/AnalyzerState.h"
#include "engine/Commands.h"
#include "engine/Tuning.h"

namespace tq {

namespace {
constexpr double FACTORY_CENTRE_MHZ = 2410.0;
constexpr double FACTORY_SPAN_MHZ = 20.0;
constexpr double FACTORY_RBW_KHZ = 50.0;
constexpr int16_t FACTORY_REF_LEVEL = -40;
constexpr uint16_t FACTORY_SMOOTHING_WIDTH = 100;
constexpr int16_t FACTORY_TRACE_MODES[3] = {TRACE_LIVE, TRACE_BLANK, TRACE_BLANK};
}  // namespace

void ApplyFactoryDefaults(CAnalyzerState& state) {
    state.SetCenterMHz = FACTORY_CENTRE_MHZ;
    state.SetSpanMHz = FACTORY_SPAN_MHZ;
    state.SetRbwKHz = FACTORY_RBW_KHZ;
    // The request is given only the state, so centre, span and RBW must be set before it.
    SendSweepRequest(state, true);
    state.SetRefLvl = FACTORY_REF_LEVEL;
    SendRefLevel(state, FACTORY_REF_LEVEL);
    state.ScreenAvg = 1;
    state.VideoSmoothVal = FACTORY_SMOOTHING_WIDTH;
    // The width is stored although smoothing is off; switched on later, it averages 50 points
    // either side.
    state.VideoSmoothOn = 0;
    state.TimeMarkerVal = 0;
    // Mode k goes to record k + 1; record 0, whose levels VideoSmooth reads, is left alone.
    for (int k = 0; k < 3; ++k) state.TraceRecord[k + 1].Mode = FACTORY_TRACE_MODES[k];
    state.PlotMarkers.MarkerOn = 0;
    state.PlotMarkers.DeltaOn = 0;
    state.PanelSwitches.SetViewChannels(0);
}

}  // namespace tq
