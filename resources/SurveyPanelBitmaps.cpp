/*
 * Joins two sources into one catalogue: a fixed table of panels, and the Interference ID pages,
 * whose names and drawing functions sit in an array parallel to the page table. The list is built
 * once, on the first call. Callers get a span into that static vector, which stays valid because
 * the vector is not changed afterwards.
 */
#include <iterator>
#include <vector>

#include "resources/InterferencePages.h"
#include "resources/ResourceBitmaps.h"
#include "resources/SurveyPanelArtwork.h"

namespace tq {

namespace {

constexpr CBitmapEntry SURVEY_PANEL_BITMAPS[] = {
    {BITMAP_PRESET_900_PANEL, "preset-900", DrawPreset900Panel},
    {BITMAP_PRESET_2400_PANEL, "preset-2400", DrawPreset2400Panel},
    {BITMAP_PRESET_4900_PANEL, "preset-4900", DrawPreset4900Panel},
    {BITMAP_PRESET_5000_PANEL, "preset-5000", DrawPreset5000Panel},
    {BITMAP_CHANNEL_SHADOWING_PANEL, "channel-shadowing", DrawChannelShadowingPanel},
    {BITMAP_TIME_MARKER_PANEL, "time-marker", DrawTimeMarkerPanel},
    {BITMAP_INTID_HELP_PANEL, "interference-help", DrawInterferenceHelpPanel},
};

// Draw takes no arguments, so each page index becomes a function of its own: DrawPageAt<2> draws
// index 2, named interference-3.
template <int Index>
QImage DrawPageAt() {
    return DrawInterferencePage(Index);
}

struct CPageEntry {
    const char* Name;
    QImage (*Draw)();
};
constexpr CPageEntry PAGE_ENTRIES[INTERFERENCE_PAGES] = {
    {"interference-1", DrawPageAt<0>}, {"interference-2", DrawPageAt<1>},
    {"interference-3", DrawPageAt<2>}, {"interference-4", DrawPageAt<3>},
    {"interference-5", DrawPageAt<4>}, {"interference-6", DrawPageAt<5>},
    {"interference-7", DrawPageAt<6>}, {"interference-8", DrawPageAt<7>},
};

}  // namespace

std::span<const CBitmapEntry> SurveyPanelBitmaps() {
    // The pages take their numbers from the page table.
    static const std::vector<CBitmapEntry> entries = [] {
        std::vector<CBitmapEntry> all(std::begin(SURVEY_PANEL_BITMAPS),
                                      std::end(SURVEY_PANEL_BITMAPS));
        // One k reads both tables, so they must keep the same order.
        for (size_t k = 0; k < INTERFERENCE_PAGE_TABLE.size(); ++k) {
            all.push_back(
                {INTERFERENCE_PAGE_TABLE[k].Bitmap, PAGE_ENTRIES[k].Name, PAGE_ENTRIES[k].Draw});
        }
        return all;
    }();
    return entries;
}

}  // namespace tq
