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
}  // namespace

std::span<const CBitmapEntry> SurveyPanelBitmaps() { return SURVEY_PANEL_BITMAPS; }

}  // namespace tq
