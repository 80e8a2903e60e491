/*
 * Looks up what to draw for a panel: its bitmap number and whether it fills the whole view. A
 * full-view entry carries no bitmap of its own; the page number then selects one through
 * AssistPageBitmap. Both lookups report an unknown argument by their return value, null or 0,
 * which the caller must check.
 */
#include "touch/PanelCatalogue.h"

#include "touch/PanelIds.h"

namespace tq {

namespace {

// Rows are found by id, so their order is free, but a new panel needs a row here or FindPanel
// returns null for it.
constexpr CPanelEntry PANELS[] = {
    {PANEL_KEYPAD, 194, false},
    {PANEL_VIDEO_SMOOTHING, 214, false},
    {PANEL_TRIGGER, 215, false},
    {PANEL_REF_LEVEL, 213, false},
    {PANEL_SCREEN_AVG, 211, false},
    {PANEL_ZOOM_IN, 219, false},
    {PANEL_ZOOM_OUT, 220, false},
    {PANEL_MARKER, 218, false},
    {PANEL_TRACES, 212, false},
    {PANEL_RBW, 210, false},
    {PANEL_CHANNEL_SHADOWING, 262, false},
    {PANEL_INTID_HELP, 254, false},
    {PANEL_INTID_PAGES, 0, true},
    {PANEL_TRIGGER_HELP1, 225, false},
    {PANEL_TRIGGER_HELP2, 224, false},
    {PANEL_PRESET_900, 259, false},
    {PANEL_PRESET_2400, 258, false},
    {PANEL_PRESET_4900, 261, false},
    {PANEL_PRESET_5000, 256, false},
    {PANEL_TIME_MARKER, 265, false},
    {PANEL_SPECTROGRAM, 275, false},
    {PANEL_PERSISTENCE, 276, false},
    {PANEL_HISTOGRAM, 271, false},
    {PANEL_SPECTROGRAM_HELP, 278, false},
    {PANEL_PERSISTENCE_HELP, 277, false},
    {PANEL_HISTOGRAM_HELP, 234, false},
};

}  // namespace

const CPanelEntry* FindPanel(int16_t id) {
    for (const CPanelEntry& entry : PANELS) {
        if (entry.Id == id) return &entry;
    }
    return nullptr;
}

int AssistPageBitmap(int page) {
    // Pages count from 1 and the table from 0: page 1 reads entry 0, while page 0 would wrap to a
    // huge index without this check.
    if (page < 1 || page > ASSIST_PAGES) return 0;
    return INTERFERENCE_PAGE_TABLE[static_cast<size_t>(page - 1)].Bitmap;
}

}  // namespace tq
