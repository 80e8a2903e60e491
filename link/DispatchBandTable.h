// Reply 8: the board's band table, the preset bands it offers, and the
// coverage ranges its bands make when merged end to end.
#pragma once

#include <cstdint>

namespace tq {

class CAnalyzerState;

// A band-table entry start (50 kHz units) that marks a preset band.
struct CPresetBand {
    uint32_t EntryStart;
    uint8_t CAnalyzerState::*Flag;
};
extern const CPresetBand PRESET_BANDS[4];

// Stores the table from a reply-8 payload (count byte, then {u32 start, u32
// stop} entries), sets the preset flags and rebuilds the coverage ranges. At
// most MAX_BANDS entries are kept, and no more than the payload holds; the
// count byte stored is the number kept. At most MAX_RANGES ranges are kept.
void StoreBandTable(CAnalyzerState& state, const uint8_t* payload, int length);

}  // namespace tq
