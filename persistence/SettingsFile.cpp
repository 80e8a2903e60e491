/*
 * Converts between the analyzer's state and a fixed 48-byte image. Building copies what the board
 * reported, packs the display settings into the caller's 29-byte block and appends that block.
 * Applying pads or cuts the input to 48 bytes, checks it against the ranges in SETTINGS_VALUES,
 * and only then sends commands and sets fields. The block belongs to the caller: when the same one
 * is passed again, its two reserved bytes travel from an applied file into the next one built.
 */
#include "persistence/SettingsFile.h"

#include <algorithm>
#include <cstring>
#include <span>

#include "engine/AnalyzerState.h"
#include "engine/ByteOrder.h"
#include "engine/Commands.h"
#include "persistence/SettingsGroups.h"

namespace tq {

namespace {

constexpr size_t REF_LEVEL_AT = 12;
constexpr size_t BOARD_FLAGS_AT = 14;
constexpr size_t TRIGGER_AT = 15;

// Offsets within the display block.
constexpr size_t SMOOTH_VAL_AT = 0;
constexpr size_t SMOOTH_ON_AT = 2;
// Fields are packed without padding, so this 16-bit value starts at an odd offset. Multi-byte
// fields therefore go through the Get and Put helpers, not through a struct laid over the bytes.
constexpr size_t SCREEN_AVG_AT = 3;
constexpr size_t MARKER_ON_AT = 5;
constexpr size_t MARKER_BIN_AT = 6;
constexpr size_t DELTA_ON_AT = 8;
constexpr size_t DELTA_BIN_AT = 9;
constexpr size_t MARKER_TRACE_AT = 11;
constexpr size_t TRACE_MODES_AT = 15;
constexpr size_t TIME_MARKER_SHOW_AT = 21;
constexpr size_t TIME_MARKER_VAL_AT = 22;
constexpr size_t VIEW_CHANNELS_AT = 26;
constexpr size_t BG_PRESET_AT = 27;
constexpr size_t A_PRESET_AT = 28;

// A field of the file and the stored setting whose range it keeps to: a
// file holds what the settings store would, so it is held to the same
// ranges. The report's fields are those of the board's sweep header.
enum class EFieldType { U8, U16, I16, U32 };
struct CFileField {
    size_t At;  // in the file
    EFieldType Type;
    const char* SettingName;
};

// The status byte at 14 has no row here: it counts towards whether a report is present, but its
// value is not checked.
constexpr CFileField REPORT_FIELDS[] = {
    {0, EFieldType::U32, "StartBin"},
    {4, EFieldType::U32, "Bins"},
    {8, EFieldType::U16, "Stride"},
    {10, EFieldType::U16, "Samples"},
    {REF_LEVEL_AT, EFieldType::I16, "RefLvl"},
};
// Covers bytes 0 to 14. The trigger words from 15 on are left out, so a file with nothing but
// those set still counts as having no report.
constexpr size_t REPORT_BYTES = BOARD_FLAGS_AT + 1;

// Turns offsets within the block into offsets within the file: TimeMarkerVal is at 19 + 22 = 41,
// and APreset at 19 + 28 = 47 is the last byte.
constexpr size_t D = SETTINGS_FILE_DISPLAY_OFFSET;
constexpr CFileField DISPLAY_FIELDS[] = {
    {D + SMOOTH_VAL_AT, EFieldType::U16, "VideoSmoothVal"},
    {D + SMOOTH_ON_AT, EFieldType::U8, "VideoSmoothOn"},
    {D + SCREEN_AVG_AT, EFieldType::U16, "ScreenAvg"},
    {D + MARKER_ON_AT, EFieldType::U8, "MarkerOn"},
    {D + MARKER_BIN_AT, EFieldType::U16, "MarkerBin"},
    {D + DELTA_ON_AT, EFieldType::U8, "DeltaOn"},
    {D + DELTA_BIN_AT, EFieldType::U16, "DeltaBin"},
    {D + MARKER_TRACE_AT, EFieldType::I16, "MarkerTrace"},
    {D + TRACE_MODES_AT, EFieldType::I16, "Trace1"},
    {D + TRACE_MODES_AT + 2, EFieldType::I16, "Trace2"},
    {D + TRACE_MODES_AT + 4, EFieldType::I16, "Trace3"},
    {D + TIME_MARKER_SHOW_AT, EFieldType::U8, "TimeMarkerShow"},
    {D + TIME_MARKER_VAL_AT, EFieldType::U32, "TimeMarkerVal"},
    {D + VIEW_CHANNELS_AT, EFieldType::U8, "ViewChannels"},
    {D + BG_PRESET_AT, EFieldType::U8, "BGPreset"},
    {D + A_PRESET_AT, EFieldType::U8, "APreset"},
};

int32_t FieldValue(const uint8_t* file, const CFileField& field) {
    const uint8_t* at = file + field.At;
    switch (field.Type) {
        case EFieldType::U8:
            return at[0];
        case EFieldType::U16:
            return GetU16(at);
        case EFieldType::I16:
            return GetI16(at);
        case EFieldType::U32:
            // A value above INT32_MAX turns negative here, just as it does in the store. StartBin
            // accepts that, while Bins, whose range starts at 1, refuses it.
            return static_cast<int32_t>(GetU32(at));
    }
    return 0;
}

bool FieldsWritable(const uint8_t* file, std::span<const CFileField> fields) {
    return std::all_of(fields.begin(), fields.end(), [&](const CFileField& field) {
        // The name ties the field to its row in the settings table. A name with no row makes the
        // check fail, so a mismatch between the two tables refuses files instead of letting a
        // value through unchecked.
        const CSettingsValue* setting = FindSettingsValue(field.SettingName);
        return setting != nullptr && setting->Writable(FieldValue(file, field));
    });
}

// Saved before the board reported a sweep, the report is all zeros: there is
// no plan or level in the file to ask for.
bool HoldsAReport(const uint8_t* file) {
    // One nonzero byte is enough. With only the status byte set, the file counts as reported and
    // is then refused, because its Bins of 0 is below the range.
    return !std::all_of(file, file + REPORT_BYTES, [](uint8_t byte) { return byte == 0; });
}

// The trigger words and the status byte are the board's and never applied.
bool SettingsFileIsOurs(const uint8_t* file, bool reported) {
    // The report's ranges are skipped when there is none, since a Bins of 0 would fail them. The
    // display fields are checked in both cases.
    return (!reported || FieldsWritable(file, REPORT_FIELDS)) &&
           FieldsWritable(file, DISPLAY_FIELDS);
}

}  // namespace

void BuildSettingsFile(const CAnalyzerState& state, uint8_t block[SETTINGS_DISPLAY_BLOCK_BYTES],
                       uint8_t out[SETTINGS_FILE_BYTES]) {
    // The plan comes from the header the board reported, not from SweepRequest, which holds what
    // was asked for.
    std::memcpy(out, state.SweepHeader, SETTINGS_FILE_PLAN_BYTES);
    std::memcpy(out + REF_LEVEL_AT, state.SweepHeader + REF_LEVEL_AT, 2);
    out[BOARD_FLAGS_AT] = state.BoardFlags();
    std::memcpy(out + TRIGGER_AT, state.TrigReport, sizeof state.TrigReport);

    const CPlotMarkers& markers = state.PlotMarkers;
    PutU16(block + SMOOTH_VAL_AT, state.VideoSmoothVal);
    block[SMOOTH_ON_AT] = state.VideoSmoothOn;
    PutU16(block + SCREEN_AVG_AT, state.ScreenAvg);
    block[MARKER_ON_AT] = markers.MarkerOn;
    PutU16(block + MARKER_BIN_AT, markers.MarkerBin);
    block[DELTA_ON_AT] = markers.DeltaOn;
    PutU16(block + DELTA_BIN_AT, markers.DeltaBin);
    PutI16(block + MARKER_TRACE_AT, markers.MarkerTrace);
    // Trace records count from 1 here: k = 0, 1, 2 puts records 1, 2, 3 at block offsets 15, 17
    // and 19.
    for (int k = 0; k < 3; ++k)
        PutI16(block + TRACE_MODES_AT + 2 * k, state.TraceRecord[k + 1].Mode);
    block[TIME_MARKER_SHOW_AT] = state.PanelSwitches.TimeMarkerShow;
    PutU32(block + TIME_MARKER_VAL_AT, state.TimeMarkerVal);
    block[VIEW_CHANNELS_AT] = static_cast<uint8_t>(state.PanelSwitches.GetViewChannels());
    block[BG_PRESET_AT] = state.BGPreset;
    block[A_PRESET_AT] = state.APreset;
    // Must come after all the writes to the block above, or the file would carry the previous
    // display settings.
    std::memcpy(out + SETTINGS_FILE_DISPLAY_OFFSET, block, SETTINGS_DISPLAY_BLOCK_BYTES);
}

bool ApplySettingsFile(CAnalyzerState& state, uint8_t block[SETTINGS_DISPLAY_BLOCK_BYTES],
                       const uint8_t* bytes, size_t count) {
    // The zeroed buffer supplies the missing tail of a short file, and lets the checks below read
    // at fixed offsets whatever the count is.
    uint8_t file[SETTINGS_FILE_BYTES] = {};
    if (bytes != nullptr) std::memcpy(file, bytes, std::min(count, SETTINGS_FILE_BYTES));
    const bool reported = HoldsAReport(file);
    // Has to stay ahead of the first command and the first assignment: that is what leaves state,
    // block and board untouched when a file is refused.
    if (!SettingsFileIsOurs(file, reported)) return false;

    // A plan of no bins and a level of 0 dBm would be requests the board
    // ignores: a file without a report sets the display alone.
    if (reported) {
        state.SendCommand(CMD_SWEEP, file, SETTINGS_FILE_PLAN_BYTES);
        // Bytes D8 FF, for example, read as the word 0xFFD8, which is -40 dBm as a signed value.
        state.SetRefLvl = GetI16(file + REF_LEVEL_AT);
        SendRefLevel(state, state.SetRefLvl);
    }

    // Copies the reserved bytes 13 and 14 as well, so the caller's block keeps them even though no
    // field below uses them.
    std::memcpy(block, file + SETTINGS_FILE_DISPLAY_OFFSET, SETTINGS_DISPLAY_BLOCK_BYTES);
    CPlotMarkers& markers = state.PlotMarkers;
    state.VideoSmoothVal = GetU16(block + SMOOTH_VAL_AT);
    state.VideoSmoothOn = block[SMOOTH_ON_AT];
    state.ScreenAvg = GetU16(block + SCREEN_AVG_AT);
    markers.MarkerOn = block[MARKER_ON_AT];
    markers.MarkerBin = GetU16(block + MARKER_BIN_AT);
    markers.DeltaOn = block[DELTA_ON_AT];
    markers.DeltaBin = GetU16(block + DELTA_BIN_AT);
    markers.MarkerTrace = GetI16(block + MARKER_TRACE_AT);
    for (int k = 0; k < 3; ++k)
        state.TraceRecord[k + 1].Mode = GetI16(block + TRACE_MODES_AT + 2 * k);
    state.PanelSwitches.TimeMarkerShow = block[TIME_MARKER_SHOW_AT];
    state.TimeMarkerVal = GetU32(block + TIME_MARKER_VAL_AT);
    state.PanelSwitches.SetViewChannels(block[VIEW_CHANNELS_AT]);
    state.BGPreset = block[BG_PRESET_AT];
    state.APreset = block[A_PRESET_AT];
    return true;
}

}  // namespace tq
