/*
 * Holds the fixed table of frame commands and finds entries in it by id with a linear scan. The
 * span and the entry pointers handed out refer to static storage, so they stay valid for the whole
 * run.
 */
#include "shell/CommandTable.h"

namespace tq {

namespace {
constexpr CCommandEntry COMMANDS[] = {
    {ID_VIEW_SPECTRUM, 0, "Return to main screen"},
    {ID_VIEW_SPECTROGRAM, 1, "Spectrogram"},
    {ID_VIEW_PERSISTENCE, 2, "Frequency vs. RSSI Histogram"},
    {ID_VIEW_HISTOGRAM, 3, "Frequency vs. Occurences"},
    {ID_RECORD_START, 4, "Start recording of data"},
    {ID_RECORD_STOP, 5, "Stop recording of data"},
    {ID_TIME_MARK, 6, "Mark this point in time"},
    {ID_SNAPSHOT, 7, "Take a snapshot of current screen"},
    {ID_APP_ABOUT, 8, ""},
    {ID_VIEW_BANDS, NO_TOOLBAR_CELL, "View Bands"},
};
}  // namespace

std::span<const CCommandEntry> FrameCommandTable() { return COMMANDS; }

const CCommandEntry* FindFrameCommand(int id) {
    for (const CCommandEntry& entry : COMMANDS) {
        if (entry.Id == id) return &entry;
    }
    // An id outside the table gives null, so the result needs a test before use.
    return nullptr;
}

}  // namespace tq
