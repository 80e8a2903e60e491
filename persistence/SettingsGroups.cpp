/*
 * Moves the operator's settings between the analyzer state and the settings store, driven by a
 * single table whose rows each hold a name, a default, a range check and a save and load function.
 * Saving picks a source for the board-reported values, writes each row of the group and flushes
 * once. Loading checks each stored number, falls back to the row's default, sets the field, and
 * for groups 1 and 2 then sends the result to the board. The same checks serve callers that look a
 * row up by name. Rows of one group must stay adjacent in the table.
 */
#include "persistence/SettingsGroups.h"

#include <algorithm>

#include "engine/AnalyzerState.h"
#include "engine/ByteOrder.h"
#include "engine/Commands.h"
#include "engine/SettingRanges.h"
#include "engine/SettingsStore.h"
#include "engine/Tuning.h"

namespace tq {

namespace {

// "Delay" is kept in units of 0.0001 us. The board reports the delay as the
// word command 9 carries, in 0.0125 us steps, which is exactly 125 units, so
// the stored value is exact and loading it gives word / 80 us to the last bit.
constexpr int32_t DELAY_UNITS_PER_STEP = 125;
// A double, so that dividing a stored integer by it keeps the fraction: 125 units give 0.0125 us,
// where integer division would give 0.
constexpr double DELAY_UNITS_PER_US = 10000.0;

// The largest stored delay is 65535 * 125 = 8191875, which fits easily in 32 bits.
constexpr int32_t DELAY_WORD_MAX = 65535;

// The bounds are template parameters so that each range becomes a plain function pointer, which is
// what the Writable column holds. Both ends are included.
template <int32_t Low, int32_t High>
bool Within(int32_t v) {
    return Low <= v && v <= High;
}
// For the unsigned 32-bit settings, whose upper half is stored as negative numbers: 3000000000 is
// kept as -1294967296 and casts back to the same value on load. A check for v >= 0 would lose
// those values.
bool AnyValue(int32_t) { return true; }
bool IsFlag(int32_t v) { return v == 0 || v == 1; }
bool IsTraceMode(int32_t v) {
    return v == TRACE_LIVE || v == TRACE_PEAK_HOLD || v == TRACE_FREEZE || v == TRACE_BLANK;
}
// Accepts only the listed sample counts, not the numbers between them.
bool IsSamples(int32_t v) {
    for (const CRbwSamples& row : SAMPLES_BY_RBW) {
        if (v == row.Samples) return true;
    }
    return v == SAMPLES_NARROWEST_RBW;
}
bool IsDelay(int32_t v) {
    // Only whole steps pass: 250 is word 2, while 130 leaves a remainder of 5 and is refused. The
    // division bounds the word to 16 bits.
    return v >= 0 && v % DELAY_UNITS_PER_STEP == 0 && v / DELAY_UNITS_PER_STEP <= DELAY_WORD_MAX;
}
// The level word as the board echoes it: the unsigned 16-bit form of a level
// the trigger panel can set.
bool IsTriggerLevelWord(int32_t v) {
    // Adding 65536 gives the unsigned form of a negative level: -40 dBm is stored as 65496. The
    // lower end reaches TRIGGER_LEVEL_RANGE_DB below the lowest reference level.
    constexpr int32_t lowest = 65536 + REF_LEVEL_MIN_DBM - TRIGGER_LEVEL_RANGE_DB;
    constexpr int32_t highest = 65536 + REF_LEVEL_MAX_DBM;
    return lowest <= v && v <= highest;
}

// The plan's bins lie in one of the board's ranges; with no ranges known
// there is nothing to hold it against.
bool PlanInCoverage(const CAnalyzerState& state, const uint8_t* plan) {
    // Computed in 64 bits so that a large start, bin count or stride cannot wrap round and look
    // covered. The default plan ends at 49000 + 399 * 1 = 49399. The bin count must be at least 1,
    // because 0 - 1 would wrap; the caller ensures this by checking the rows first.
    const uint64_t start = GetU32(plan);
    const uint64_t last = start + (static_cast<uint64_t>(GetU32(plan + 4)) - 1) * GetU16(plan + 8);
    if (state.CoverageRanges() == 0) return true;
    for (int i = 0; i < state.CoverageRanges(); ++i) {
        // Both ends must fall in the same range, so a plan that starts in one range and ends in
        // another is not covered.
        if (state.CoverageStart[i] <= start && last <= state.CoverageStop[i]) return true;
    }
    return false;
}

int32_t Flag(bool set) { return set ? 1 : 0; }
uint8_t StoredFlag(int32_t v) { return v != 0 ? 1 : 0; }
// Drops the upper bits without a check, so it relies on the row's Writable test having limited the
// value beforehand.
uint16_t Low16(int32_t v) { return static_cast<uint16_t>(v); }
// Also undoes the unsigned form of the trigger level: 65496 becomes -40. The Level row's default
// is already the signed -40 and passes through unchanged, so both forms load alike.
int16_t LowSigned16(int32_t v) { return static_cast<int16_t>(v); }

CSettingsSource NormalSource(const CAnalyzerState& state) {
    // The reference level follows the sweep parameters directly in the header. The source holds
    // pointers into the state, not copies, so it must not outlive it.
    return {state, state.SweepHeader, state.SweepHeader + SWEEP_PARAMS_BYTES};
}

CSettingsSource TriggeredSource(const CAnalyzerState& state) {
    // Only the two report pointers differ from the normal source. Rows that read through State
    // save the same values either way.
    return {state, state.TrigSweepParams, state.TrigRefReport};
}

int SaveGroupFrom(CAnalyzerState& state, int group, const CSettingsSource& source) {
    if (state.SettingsStore == nullptr) return 0;
    for (const CSettingsValue& value : SettingsGroupValues(group)) {
        state.SettingsStore->WriteInt(value.Name, value.Save(source));
    }
    // One flush after the loop covers the whole group. A number that is no group writes nothing
    // but still flushes.
    state.SettingsStore->Flush();
    return 0;
}

}  // namespace

// clang-format off
const std::array<CSettingsValue, SETTINGS_VALUE_COUNT> SETTINGS_VALUES = {{
    {1, "StartBin", 49000, AnyValue,
     [](const CSettingsSource& s) { return static_cast<int32_t>(GetU32(s.SweepParams)); },
     [](CAnalyzerState& st, int32_t v) { PutU32(st.SweepRequest, static_cast<uint32_t>(v)); }},
    {1, "Bins", 400, Within<1, MAX_POINTS>,
     [](const CSettingsSource& s) { return static_cast<int32_t>(GetU32(s.SweepParams + 4)); },
     [](CAnalyzerState& st, int32_t v) { PutU32(st.SweepRequest + 4, static_cast<uint32_t>(v)); }},
    {1, "Stride", 1, Within<1, 65535>,
     [](const CSettingsSource& s) { return static_cast<int32_t>(GetU16(s.SweepParams + 8)); },
     [](CAnalyzerState& st, int32_t v) { PutU16(st.SweepRequest + 8, Low16(v)); }},
    {1, "Samples", 1600, IsSamples,
     [](const CSettingsSource& s) { return static_cast<int32_t>(GetU16(s.SweepParams + 10)); },
     [](CAnalyzerState& st, int32_t v) { PutU16(st.SweepRequest + 10, Low16(v)); }},

    {2, "RefLvl", -40, Within<REF_LEVEL_MIN_DBM, REF_LEVEL_MAX_DBM>,
     [](const CSettingsSource& s) { return static_cast<int32_t>(GetI16(s.RefReport)); },
     [](CAnalyzerState& st, int32_t v) { st.SetRefLvl = LowSigned16(v); }},

    {10, "Level", -40, IsTriggerLevelWord,
     [](const CSettingsSource& s) { return static_cast<int32_t>(GetU16(s.State.TrigReport)); },
     [](CAnalyzerState& st, int32_t v) { st.TriggerLevel = LowSigned16(v); }},
    {10, "Delay", 0, IsDelay,
     [](const CSettingsSource& s) {
         // The 16-bit word is widened before the multiplication, so the product is exact: word 80
         // is stored as 10000, which loads as 1 us.
         return static_cast<int32_t>(GetU16(s.State.TrigReport + 2)) * DELAY_UNITS_PER_STEP;
     },
     [](CAnalyzerState& st, int32_t v) { st.TriggerDelayUs = v / DELAY_UNITS_PER_US; }},

    {100, "VideoSmoothVal", 3, Within<VIDEO_SMOOTH_MIN, VIDEO_SMOOTH_MAX>,
     [](const CSettingsSource& s) { return static_cast<int32_t>(s.State.VideoSmoothVal); },
     [](CAnalyzerState& st, int32_t v) { st.VideoSmoothVal = Low16(v); }},
    {100, "VideoSmoothOn", 0, IsFlag,
     [](const CSettingsSource& s) { return Flag(s.State.VideoSmoothOn != 0); },
     [](CAnalyzerState& st, int32_t v) { st.VideoSmoothOn = StoredFlag(v); }},

    {200, "ScreenAvg", 1, Within<SCREEN_AVG_MIN, SCREEN_AVG_MAX>,
     [](const CSettingsSource& s) { return static_cast<int32_t>(s.State.ScreenAvg); },
     [](CAnalyzerState& st, int32_t v) {
         st.ScreenAvg = Low16(v);
     }},

    {300, "MarkerOn", 0, IsFlag,
     [](const CSettingsSource& s) { return Flag(s.State.PlotMarkers.MarkerOn != 0); },
     [](CAnalyzerState& st, int32_t v) { st.PlotMarkers.MarkerOn = StoredFlag(v); }},
    {300, "MarkerBin", 1, Within<0, 65535>,
     [](const CSettingsSource& s) { return static_cast<int32_t>(s.State.PlotMarkers.MarkerBin); },
     [](CAnalyzerState& st, int32_t v) { st.PlotMarkers.MarkerBin = Low16(v); }},
    {300, "DeltaOn", 0, IsFlag,
     [](const CSettingsSource& s) { return Flag(s.State.PlotMarkers.DeltaOn != 0); },
     [](CAnalyzerState& st, int32_t v) { st.PlotMarkers.DeltaOn = StoredFlag(v); }},
    {300, "DeltaBin", 1, Within<0, 65535>,
     [](const CSettingsSource& s) { return static_cast<int32_t>(s.State.PlotMarkers.DeltaBin); },
     [](CAnalyzerState& st, int32_t v) { st.PlotMarkers.DeltaBin = Low16(v); }},
    {300, "MarkerTrace", 1, Within<MARKER_TRACE_MIN, MARKER_TRACE_MAX>,
     [](const CSettingsSource& s) { return static_cast<int32_t>(s.State.PlotMarkers.MarkerTrace); },
     [](CAnalyzerState& st, int32_t v) {
         st.PlotMarkers.MarkerTrace = LowSigned16(v);
     }},

    {400, "Trace1", TRACE_LIVE, IsTraceMode,
     [](const CSettingsSource& s) { return static_cast<int32_t>(s.State.TraceRecord[1].Mode); },
     [](CAnalyzerState& st, int32_t v) { st.TraceRecord[1].Mode = LowSigned16(v); }},
    {400, "Trace2", TRACE_BLANK, IsTraceMode,
     [](const CSettingsSource& s) { return static_cast<int32_t>(s.State.TraceRecord[2].Mode); },
     [](CAnalyzerState& st, int32_t v) { st.TraceRecord[2].Mode = LowSigned16(v); }},
    {400, "Trace3", TRACE_BLANK, IsTraceMode,
     [](const CSettingsSource& s) { return static_cast<int32_t>(s.State.TraceRecord[3].Mode); },
     [](CAnalyzerState& st, int32_t v) { st.TraceRecord[3].Mode = LowSigned16(v); }},

    {500, "TimeMarkerShow", 0, IsFlag,
     [](const CSettingsSource& s) { return Flag(s.State.PanelSwitches.TimeMarkerShow == 1); },
     [](CAnalyzerState& st, int32_t v) { st.PanelSwitches.TimeMarkerShow = StoredFlag(v); }},
    {500, "TimeMarkerVal", 1, AnyValue,
     [](const CSettingsSource& s) { return static_cast<int32_t>(s.State.TimeMarkerVal); },
     [](CAnalyzerState& st, int32_t v) { st.TimeMarkerVal = static_cast<uint32_t>(v); }},

    {600, "ViewChannels", 0, Within<0, VIEW_CHANNELS_MAX>,
     [](const CSettingsSource& s) {
         return static_cast<int32_t>(s.State.PanelSwitches.GetViewChannels());
     },
     [](CAnalyzerState& st, int32_t v) { st.PanelSwitches.SetViewChannels(LowSigned16(v)); }},
    {600, "BGPreset", 0, IsFlag,
     [](const CSettingsSource& s) { return Flag(s.State.BGPreset == 1); },
     [](CAnalyzerState& st, int32_t v) { st.BGPreset = StoredFlag(v); }},
    {600, "APreset", 0, IsFlag,
     [](const CSettingsSource& s) { return Flag(s.State.APreset == 1); },
     [](CAnalyzerState& st, int32_t v) { st.APreset = StoredFlag(v); }},
}};
// clang-format on

std::vector<std::string> SettingsValueNames() {
    std::vector<std::string> names;
    for (const CSettingsValue& value : SETTINGS_VALUES) names.emplace_back(value.Name);
    return names;
}

const CSettingsValue* FindSettingsValue(std::string_view name) {
    // Names have to be unique across all groups, since the first match is returned and the store
    // is also addressed by name without the group. The pointer refers to the constant table, so
    // nobody frees it.
    for (const CSettingsValue& value : SETTINGS_VALUES) {
        if (name == value.Name) return &value;
    }
    return nullptr;
}

std::span<const CSettingsValue> SettingsGroupValues(int group) {
    // Takes the first run of rows with this number. A row of group 300 placed after group 400
    // would be neither saved nor loaded. For an unknown number both searches stop at the table's
    // end, which gives an empty span.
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
    const std::span<const CSettingsValue> values = SettingsGroupValues(group);
    bool allWritable = true;
    for (const CSettingsValue& value : values) {
        // Stands when there is no store, so a run without one still gets a complete set of
        // defaults.
        int32_t stored = value.Default;
        if (state.SettingsStore != nullptr) {
            stored = state.SettingsStore->ReadInt(value.Name).value_or(value.Default);
        }
        const bool writable = value.Writable(stored);
        // Remembers a bad value anywhere in the group. Every row is still loaded, and only group 1
        // uses the result.
        allWritable = allWritable && writable;
        // The field is set even for a refused value, so nothing from before the load remains in
        // it.
        value.Load(state, writable ? stored : value.Default);
    }
    switch (group) {
        case 1:
            // The plan is one request: a damaged part spoils all of it.
            if (!allWritable || !PlanInCoverage(state, state.SweepRequest)) {
                // With a stored Bins of 0 and a good StartBin, all four values go back to 49000,
                // 400, 1 and 1600, rather than pairing the stored start with default bins.
                for (const CSettingsValue& value : values) value.Load(state, value.Default);
            }
            // The rows above have filled all 12 bytes of the request by now: start at 0, bins at
            // 4, stride at 8, samples at 10.
            return state.SendCommand(CMD_SWEEP, state.SweepRequest, SWEEP_PARAMS_BYTES);
        case 2:
            // The loop has just set SetRefLvl, to the stored level or to the default, so this
            // sends the loaded one.
            SendRefLevel(state, state.SetRefLvl);
            return 0;
        default:
            // The other groups end with their fields set; nothing is sent to the board from here,
            // not even for the trigger settings of group 10.
            return 0;
    }
}

}  // namespace tq
