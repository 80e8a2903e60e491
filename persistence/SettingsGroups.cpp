#include "persistence/SettingsGroups.h"

#include <algorithm>

#include "engine/AnalyzerState.h"
#include "engine/ByteOrder.h"
#include "engine/Commands.h"
#include "engine/SettingsStore.h"

namespace tq {

namespace {

// "Delay" is kept in units of 0.0001 us. The board reports the delay as the
// word command 9 carries, in 0.0125 us steps, which is exactly 125 units, so
// the stored value is exact and loading it gives word / 80 us to the last bit.
constexpr int32_t DELAY_UNITS_PER_STEP = 125;
constexpr double DELAY_UNITS_PER_US = 10000.0;

// Depths the averaging can use: 0 would divide by zero, and the history of a
// deeper one would grow without bound.
constexpr uint16_t SCREEN_AVG_MIN = 1;
constexpr uint16_t SCREEN_AVG_MAX = 100;
// The marker trace names one of the three display traces.
constexpr int16_t MARKER_TRACE_MIN = 1;
constexpr int16_t MARKER_TRACE_MAX = 3;

int32_t Flag(bool set) { return set ? 1 : 0; }
uint8_t StoredFlag(int32_t v) { return v != 0 ? 1 : 0; }
uint16_t Low16(int32_t v) { return static_cast<uint16_t>(v); }
int16_t LowSigned16(int32_t v) { return static_cast<int16_t>(v); }

CSettingsSource NormalSource(const CAnalyzerState& state) {
    return {state, state.SweepHeader, state.SweepHeader + SWEEP_PARAMS_BYTES};
}

CSettingsSource TriggeredSource(const CAnalyzerState& state) {
    return {state, state.TrigSweepParams, state.TrigRefReport};
}

int SaveGroupFrom(CAnalyzerState& state, int group, const CSettingsSource& source) {
    if (state.SettingsStore == nullptr) return 0;
    for (const CSettingsValue& value : SettingsGroupValues(group)) {
        state.SettingsStore->WriteInt(value.Name, value.Save(source));
    }
    state.SettingsStore->Flush();
    return 0;
}

}  // namespace

// clang-format off
const std::array<CSettingsValue, SETTINGS_VALUE_COUNT> SETTINGS_VALUES = {{
    {1, "StartBin", 49000,
     [](const CSettingsSource& s) { return static_cast<int32_t>(GetU32(s.SweepParams)); },
     [](CAnalyzerState& st, int32_t v) { PutU32(st.SweepRequest, static_cast<uint32_t>(v)); }},
    {1, "Bins", 400,
     [](const CSettingsSource& s) { return static_cast<int32_t>(GetU32(s.SweepParams + 4)); },
     [](CAnalyzerState& st, int32_t v) { PutU32(st.SweepRequest + 4, static_cast<uint32_t>(v)); }},
    {1, "Stride", 1,
     [](const CSettingsSource& s) { return static_cast<int32_t>(GetU16(s.SweepParams + 8)); },
     [](CAnalyzerState& st, int32_t v) { PutU16(st.SweepRequest + 8, Low16(v)); }},
    {1, "Samples", 1600,
     [](const CSettingsSource& s) { return static_cast<int32_t>(GetU16(s.SweepParams + 10)); },
     [](CAnalyzerState& st, int32_t v) { PutU16(st.SweepRequest + 10, Low16(v)); }},

    {2, "RefLvl", -40,
     [](const CSettingsSource& s) { return static_cast<int32_t>(GetI16(s.RefReport)); },
     [](CAnalyzerState& st, int32_t v) { st.SetRefLvl = LowSigned16(v); }},

    {10, "Level", -40,
     [](const CSettingsSource& s) { return static_cast<int32_t>(GetU16(s.State.TrigReport)); },
     [](CAnalyzerState& st, int32_t v) { st.TriggerLevel = LowSigned16(v); }},
    {10, "Delay", 0,
     [](const CSettingsSource& s) {
         return static_cast<int32_t>(GetU16(s.State.TrigReport + 2)) * DELAY_UNITS_PER_STEP;
     },
     [](CAnalyzerState& st, int32_t v) { st.TriggerDelayUs = v / DELAY_UNITS_PER_US; }},

    {100, "VideoSmoothVal", 3,
     [](const CSettingsSource& s) { return static_cast<int32_t>(s.State.VideoSmoothVal); },
     [](CAnalyzerState& st, int32_t v) { st.VideoSmoothVal = Low16(v); }},
    {100, "VideoSmoothOn", 0,
     [](const CSettingsSource& s) { return Flag(s.State.VideoSmoothOn != 0); },
     [](CAnalyzerState& st, int32_t v) { st.VideoSmoothOn = StoredFlag(v); }},

    {200, "ScreenAvg", 1,
     [](const CSettingsSource& s) { return static_cast<int32_t>(s.State.ScreenAvg); },
     [](CAnalyzerState& st, int32_t v) {
         st.ScreenAvg = std::clamp(Low16(v), SCREEN_AVG_MIN, SCREEN_AVG_MAX);
     }},

    {300, "MarkerOn", 0,
     [](const CSettingsSource& s) { return Flag(s.State.PlotMarkers.MarkerOn != 0); },
     [](CAnalyzerState& st, int32_t v) { st.PlotMarkers.MarkerOn = StoredFlag(v); }},
    {300, "MarkerBin", 1,
     [](const CSettingsSource& s) { return static_cast<int32_t>(s.State.PlotMarkers.MarkerBin); },
     [](CAnalyzerState& st, int32_t v) { st.PlotMarkers.MarkerBin = Low16(v); }},
    {300, "DeltaOn", 0,
     [](const CSettingsSource& s) { return Flag(s.State.PlotMarkers.DeltaOn != 0); },
     [](CAnalyzerState& st, int32_t v) { st.PlotMarkers.DeltaOn = StoredFlag(v); }},
    {300, "DeltaBin", 1,
     [](const CSettingsSource& s) { return static_cast<int32_t>(s.State.PlotMarkers.DeltaBin); },
     [](CAnalyzerState& st, int32_t v) { st.PlotMarkers.DeltaBin = Low16(v); }},
    {300, "MarkerTrace", 1,
     [](const CSettingsSource& s) { return static_cast<int32_t>(s.State.PlotMarkers.MarkerTrace); },
     [](CAnalyzerState& st, int32_t v) {
         st.PlotMarkers.MarkerTrace = std::clamp(LowSigned16(v), MARKER_TRACE_MIN, MARKER_TRACE_MAX);
     }},

    {400, "Trace1", TRACE_LIVE,
     [](const CSettingsSource& s) { return static_cast<int32_t>(s.State.TraceRecord[1].Mode); },
     [](CAnalyzerState& st, int32_t v) { st.TraceRecord[1].Mode = LowSigned16(v); }},
    {400, "Trace2", TRACE_BLANK,
     [](const CSettingsSource& s) { return static_cast<int32_t>(s.State.TraceRecord[2].Mode); },
     [](CAnalyzerState& st, int32_t v) { st.TraceRecord[2].Mode = LowSigned16(v); }},
    {400, "Trace3", TRACE_BLANK,
     [](const CSettingsSource& s) { return static_cast<int32_t>(s.State.TraceRecord[3].Mode); },
     [](CAnalyzerState& st, int32_t v) { st.TraceRecord[3].Mode = LowSigned16(v); }},

    {500, "TimeMarkerShow", 0,
     [](const CSettingsSource& s) { return Flag(s.State.PanelSwitches.TimeMarkerShow == 1); },
     [](CAnalyzerState& st, int32_t v) { st.PanelSwitches.TimeMarkerShow = StoredFlag(v); }},
    {500, "TimeMarkerVal", 1,
     [](const CSettingsSource& s) { return static_cast<int32_t>(s.State.TimeMarkerVal); },
     [](CAnalyzerState& st, int32_t v) { st.TimeMarkerVal = static_cast<uint32_t>(v); }},

    {600, "ViewChannels", 0,
     [](const CSettingsSource& s) {
         return static_cast<int32_t>(s.State.PanelSwitches.GetViewChannels());
     },
     [](CAnalyzerState& st, int32_t v) { st.PanelSwitches.SetViewChannels(LowSigned16(v)); }},
    {600, "BGPreset", 0,
     [](const CSettingsSource& s) { return Flag(s.State.BGPreset == 1); },
     [](CAnalyzerState& st, int32_t v) { st.BGPreset = StoredFlag(v); }},
    {600, "APreset", 0,
     [](const CSettingsSource& s) { return Flag(s.State.APreset == 1); },
     [](CAnalyzerState& st, int32_t v) { st.APreset = StoredFlag(v); }},
}};
// clang-format on

std::vector<std::string> SettingsValueNames() {
    std::vector<std::string> names;
    for (const CSettingsValue& value : SETTINGS_VALUES) names.emplace_back(value.Name);
    return names;
}

std::span<const CSettingsValue> SettingsGroupValues(int group) {
    const auto first = std::find_if(SETTINGS_VALUES.begin(), SETTINGS_VALUES.end(),
                                    [&](const CSettingsValue& v) { return v.Group == group; });
    const auto last = std::find_if(first, SETTINGS_VALUES.end(),
                                   [&](const CSettingsValue& v) { return v.Group != group; });
    return {first, last};
}

int SaveSettingsGroup(CAnalyzerState& state, int group) {
    return SaveGroupFrom(state, group, NormalSource(state));
}

int SaveTriggeredSettingsGroup(CAnalyzerState& state, int group) {
    return SaveGroupFrom(state, group, TriggeredSource(state));
}

int LoadSettingsGroup(CAnalyzerState& state, int group) {
    for (const CSettingsValue& value : SettingsGroupValues(group)) {
        int32_t stored = value.Default;
        if (state.SettingsStore != nullptr) {
            stored = state.SettingsStore->ReadInt(value.Name).value_or(value.Default);
        }
        value.Load(state, stored);
    }
    switch (group) {
        case 1:
            return state.SendCommand(CMD_SWEEP, state.SweepRequest, SWEEP_PARAMS_BYTES);
        case 2:
            SendRefLevel(state, state.SetRefLvl);
            return 0;
        default:
            return 0;
    }
}

}  // namespace tq
