// The operator's settings in the per-user store: 23 named 32-bit integers in
// nine groups, each saved when one of its settings changes and all loaded once
// per run from the start screen. The table below is the one description of the
// values: names, defaults, and how each is saved and loaded.
#pragma once

#include <array>
#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace tq {

class CAnalyzerState;

// What a save reads. Groups 1 and 2 hold what the board reported back, so
// they read the sweep block and the reference block of the header that
// reported them; every other value reads the state.
struct CSettingsSource {
    const CAnalyzerState& State;
    const uint8_t* SweepParams;  // u32 start bin, u32 bins, u16 stride, u16 samples
    const uint8_t* RefReport;    // i16 reference level, u8 status bits
};

struct CSettingsValue {
    int Group;
    const char* Name;
    int32_t Default;
    // True for every value the save can produce from a setting the program
    // holds; anything else loads as the default.
    bool (*Writable)(int32_t stored);
    int32_t (*Save)(const CSettingsSource& source);
    // Sets the field from a stored (or default) value.
    void (*Load)(CAnalyzerState& state, int32_t stored);
};

constexpr int SETTINGS_VALUE_COUNT = 23;
constexpr std::array<int, 9> SETTINGS_GROUPS = {1, 2, 10, 100, 200, 300, 400, 500, 600};

// Every value, grouped, in the order of SETTINGS_GROUPS and within a group in
// the order they are written and read.
extern const std::array<CSettingsValue, SETTINGS_VALUE_COUNT> SETTINGS_VALUES;

// The names of all values, in table order.
std::vector<std::string> SettingsValueNames();

// The value of that name; null for a name that is none.
const CSettingsValue* FindSettingsValue(std::string_view name);

// The values of one group, in order; empty for a number that is no group.
std::span<const CSettingsValue> SettingsGroupValues(int group);

// Writes every value of the group to state.SettingsStore (nothing when it is
// null or the number is no group). Groups 1 and 2 come from the normal-mode
// sweep header. Returns 0.
int SaveSettingsGroup(CAnalyzerState& state, int group);

// As SaveSettingsGroup, but groups 1 and 2 come from the triggered-mode
// blocks (TrigSweepParams, TrigRefReport), which the board reports instead of
// the normal-mode header while it sweeps on a trigger.
int SaveTriggeredSettingsGroup(CAnalyzerState& state, int group);

// Reads every value of the group (the default where the store has none, is
// null, or holds a value the program cannot have written), sets the fields and
// applies the group: group 1 sends the sweep request as stored, group 2 the
// reference level. A stored plan that leaves the board's coverage loads as the
// default plan. Returns SendCommand's result for group 1, else 0.
int LoadSettingsGroup(CAnalyzerState& state, int group);

}  // namespace tq
