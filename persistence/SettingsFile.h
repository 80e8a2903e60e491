// The operator's settings file: 48 bytes, no header, little-endian.
//   0  u32 reported StartBin   4  u32 reported Bins
//   8  u16 reported Stride    10  u16 reported Samples
//  12  i16 reported RefLvl    14  u8  reported BoardFlags
//  15  u16 trigger level      17  u16 trigger delay (as TrigReport holds them)
//  19  the 29-byte display block:
//       0 u16 VideoSmoothVal   2 u8 VideoSmoothOn   3 u16 ScreenAvg
//       5 u8 MarkerOn          6 u16 MarkerBin      8 u8 DeltaOn
//       9 u16 DeltaBin        11 i16 MarkerTrace   13 2 reserved bytes
//      15 i16 trace 1 mode    17 i16 trace 2 mode  19 i16 trace 3 mode
//      21 u8 TimeMarkerShow   22 u32 TimeMarkerVal 26 u8 ViewChannels
//      27 u8 BGPreset         28 u8 APreset
#pragma once

#include <cstddef>
#include <cstdint>

namespace tq {

class CAnalyzerState;

constexpr size_t SETTINGS_FILE_BYTES = 48;
constexpr size_t SETTINGS_DISPLAY_BLOCK_BYTES = 29;
constexpr size_t SETTINGS_FILE_PLAN_BYTES = 12;
constexpr size_t SETTINGS_FILE_DISPLAY_OFFSET = 19;

// Fills `block` from the current display settings (its reserved bytes are
// kept as they are) and lays out the whole file in `out`.
void BuildSettingsFile(const CAnalyzerState& state, uint8_t block[SETTINGS_DISPLAY_BLOCK_BYTES],
                       uint8_t out[SETTINGS_FILE_BYTES]);

// Applies a file's bytes: the plan goes to the board unchanged as command 4,
// the reference level is set and sent, the display block is copied into
// `block` and set field by field. A file shorter than 48 bytes reads as if
// zeros followed what it holds; bytes past 48 are not read. A file holding a
// value BuildSettingsFile can never have written is refused: it returns false
// and nothing is sent or changed.
bool ApplySettingsFile(CAnalyzerState& state, uint8_t block[SETTINGS_DISPLAY_BLOCK_BYTES],
                       const uint8_t* bytes, size_t count);

}  // namespace tq
