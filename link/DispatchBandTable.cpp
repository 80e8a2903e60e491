#include "link/DispatchBandTable.h"

#include <algorithm>
#include <cstring>

#include "engine/AnalyzerState.h"

namespace tq {

const CPresetBand PRESET_BANDS[4] = {
    {18048, &CAnalyzerState::Band900},    // 902.4 MHz
    {48000, &CAnalyzerState::Band2400},   // 2400 MHz
    {98000, &CAnalyzerState::Band4900},   // 4900 MHz
    {103000, &CAnalyzerState::Band5000},  // 5150 MHz
};

namespace {

constexpr int BAND_ENTRY_BYTES = 8;

// The flags are only ever set: a table never takes a band away. Every slot is
// scanned, whatever the count.
void MarkPresetBands(CAnalyzerState& state) {
    for (int entry = 0; entry < MAX_BANDS; ++entry) {
        for (const CPresetBand& preset : PRESET_BANDS) {
            if (state.BandStart(entry) == preset.EntryStart) state.*preset.Flag = 1;
        }
    }
}

// Bands that touch end to end become one range; overlapping bands, bands with
// a gap and repeated bands stay separate. Range 0 is entry 0 even when the
// table is empty.
void MergeCoverage(CAnalyzerState& state, int entries) {
    state.CoverageCount = 1;
    state.CoverageStart[0] = state.BandStart(0);
    state.CoverageStop[0] = state.BandStop(0);
    for (int entry = 1; entry < entries; ++entry) {
        const uint32_t start = state.BandStart(entry);
        const uint32_t stop = state.BandStop(entry);
        bool merged = false;
        for (int j = 0; j < state.CoverageCount; ++j) {
            if (start == state.CoverageStop[j]) {
                state.CoverageStop[j] = stop;
                merged = true;
            }
            if (stop == state.CoverageStart[j]) {
                state.CoverageStart[j] = start;
                merged = true;
            }
        }
        if (merged || state.CoverageCount == MAX_RANGES) continue;
        state.CoverageStart[state.CoverageCount] = start;
        state.CoverageStop[state.CoverageCount] = stop;
        ++state.CoverageCount;
    }
}

}  // namespace

void StoreBandTable(CAnalyzerState& state, const uint8_t* payload, int length) {
    const int count = length > 0 ? payload[0] : 0;
    const int held = length > 1 ? (length - 1) / BAND_ENTRY_BYTES : 0;
    const int entries = std::min({count, held, MAX_BANDS});
    state.BandTable[0] = static_cast<uint8_t>(entries);
    if (entries > 0) {
        std::memcpy(state.BandTable + 1, payload + 1,
                    static_cast<size_t>(entries) * BAND_ENTRY_BYTES);
    }
    MarkPresetBands(state);
    MergeCoverage(state, entries);
}

}  // namespace tq
