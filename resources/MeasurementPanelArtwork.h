// The bitmaps of the measurement panels: their resource numbers and drawing
// functions. Each is drawn on the hit rectangles of resources/PanelLayout.h.
#pragma once

#include <QImage>

namespace tq {

constexpr int BITMAP_RBW_PANEL = 210;
constexpr int BITMAP_SCREEN_AVG_PANEL = 211;
constexpr int BITMAP_TRACES_PANEL = 212;
constexpr int BITMAP_REF_LEVEL_PANEL = 213;
constexpr int BITMAP_VIDEO_SMOOTHING_PANEL = 214;
constexpr int BITMAP_MARKER_PANEL = 218;
constexpr int BITMAP_ZOOM_IN_PANEL = 219;
constexpr int BITMAP_ZOOM_OUT_PANEL = 220;

QImage DrawRefLevelPanel();
QImage DrawRbwPanel();
QImage DrawScreenAvgPanel();
QImage DrawVideoSmoothingPanel();
QImage DrawTracesPanel();
QImage DrawMarkerPanel();
QImage DrawZoomInPanel();
QImage DrawZoomOutPanel();

}  // namespace tq
