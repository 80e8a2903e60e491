// Arbitrary bytes as a recalled settings file, then sweeps ingested with
// what it set, the settings saved and loaded again, and the file saved and
// recalled once more. What a recall sets must be usable by everything that
// reads it afterwards, and recalling a file saved after a recall must give
// the same settings again.
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <new>
#include <vector>

#include "engine/AnalyzerState.h"
#include "engine/ByteOrder.h"
#include "link/Dispatch.h"
#include "persistence/MemorySettingsStore.h"
#include "persistence/SettingsFile.h"
#include "persistence/SettingsGroups.h"
#include "support/RecordingState.h"

namespace {

using namespace tq;

void Check(bool ok) {
    if (!ok) __builtin_trap();
}

// A plain sweep segment at the start of the 2.4 GHz band, at the reference
// level the program asked for, as a board reports it.
void IngestSegment(CAnalyzerState& state, uint32_t points) {
    std::vector<uint8_t> body(21 + 2 * points);
    PutU32(body.data(), 48000);
    PutU32(body.data() + 4, points);
    PutU16(body.data() + 8, 1);
    PutU16(body.data() + 10, 1600);
    PutI16(body.data() + 12, state.SetRefLvl);
    body[14] = 0;
    PutU32(body.data() + 15, 48000);
    PutU16(body.data() + 19, static_cast<uint16_t>(points));
    for (uint32_t k = 0; k < points; ++k) {
        PutU16(body.data() + 21 + 2 * k, static_cast<uint16_t>(-1000 - 16 * int(k % 40)));
    }
    uint8_t check = MSG_SWEEP_SEGMENT;
    for (uint8_t b : body) check ^= b;
    body.push_back(check);
    DispatchFrame(state, MSG_SWEEP_SEGMENT, body.data(), static_cast<int>(body.size()));
}

// One state reused, rebuilt in place for every run: it is several megabytes.
test::CRecordingState& FreshState(unsigned char* storage, test::CRecordingState*& state,
                                  CMemorySettingsStore& store) {
    if (state != nullptr) state->~CRecordingState();
    state = new (storage) test::CRecordingState();
    state->SettingsStore = &store;
    state->StartScreenDone = 1;
    return *state;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    alignas(test::CRecordingState) static unsigned char storage[sizeof(test::CRecordingState)];
    static test::CRecordingState* state = nullptr;
    CMemorySettingsStore store;

    test::CRecordingState& first = FreshState(storage, state, store);
    uint8_t block[SETTINGS_DISPLAY_BLOCK_BYTES] = {};
    if (!ApplySettingsFile(first, block, data, size)) {
        // A refused file sends nothing and leaves the display block alone.
        Check(first.Sent.empty());
        for (uint8_t b : block) Check(b == 0);
        return 0;
    }
    // A file saved before any sweep was reported holds no plan to send.
    const bool reported = std::any_of(data, data + std::min<size_t>(size, 15),
                                      [](uint8_t byte) { return byte != 0; });
    Check(first.Sent.empty() != reported);
    for (uint32_t points : {40u, 400u}) IngestSegment(first, points);
    for (int group : SETTINGS_GROUPS) {
        SaveSettingsGroup(first, group);
        LoadSettingsGroup(first, group);
    }
    uint8_t saved[SETTINGS_FILE_BYTES];
    BuildSettingsFile(first, block, saved);

    // The saved file recalled saves as the same bytes. (The same state again:
    // a fresh one would cost more than the rest of the run.)
    test::CRecordingState& second = first;
    uint8_t again[SETTINGS_DISPLAY_BLOCK_BYTES] = {};
    // What the program saved is taken back.
    Check(ApplySettingsFile(second, again, saved, sizeof saved));
    IngestSegment(second, 40);
    uint8_t resaved[SETTINGS_FILE_BYTES];
    BuildSettingsFile(second, again, resaved);
    Check(std::memcmp(saved + SETTINGS_FILE_DISPLAY_OFFSET, resaved + SETTINGS_FILE_DISPLAY_OFFSET,
                      SETTINGS_DISPLAY_BLOCK_BYTES) == 0);
    return 0;
}
