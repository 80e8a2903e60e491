/*
 * Ties each measurement panel's resource number to a name and its drawing function; building the
 * table draws nothing.
 */
#include "resources/MeasurementPanelArtwork.h"
#include "resources/ResourceBitmaps.h"

namespace tq {

namespace {
constexpr CBitmapEntry MEASUREMENT_PANEL_BITMAPS[] = {
    {BITMAP_REF_LEVEL_PANEL, "reference-level", DrawRefLevelPanel},
    {BITMAP_RBW_PANEL, "resolution-bandwidth", DrawRbwPanel},
    {BITMAP_SCREEN_AVG_PANEL, "screen-averaging", DrawScreenAvgPanel},
    {BITMAP_VIDEO_SMOOTHING_PANEL, "video-smoothing", DrawVideoSmoothingPanel},
    {BITMAP_TRACES_PANEL, "traces", DrawTracesPanel},
    {BITMAP_MARKER_PANEL, "marker", DrawMarkerPanel},
    {BITMAP_ZOOM_IN_PANEL, "zoom-in", DrawZoomInPanel},
    {BITMAP_ZOOM_OUT_PANEL, "zoom-out", DrawZoomOutPanel},
};
}  // namespace

// The span only refers to the table, which has static storage, so callers may keep it.
std::span<const CBitmapEntry> MeasurementPanelBitmaps() { return MEASUREMENT_PANEL_BITMAPS; }

}  // namespace tq
