// The bitmaps of the spectrogram, persistence and histogram views and of the
// trigger and display-mode panels: resource numbers and drawing functions.
// The panels are drawn on the hit rectangles of resources/PanelLayout.h.
#pragma once

#include <QImage>
#include <array>

#include "resources/LayoutTypes.h"

namespace tq {

constexpr int BITMAP_TRIGGER_PANEL = 215;
constexpr int BITMAP_TRIGGER_HELP2 = 224;
constexpr int BITMAP_TRIGGER_HELP1 = 225;
constexpr int BITMAP_SPECTROGRAM_BACKGROUND = 230;
constexpr int BITMAP_PERSISTENCE_GRID = 232;
constexpr int BITMAP_HISTOGRAM_BACKGROUND = 233;
constexpr int BITMAP_HISTOGRAM_HELP = 234;
constexpr int BITMAP_HISTOGRAM_PANEL = 271;
constexpr int BITMAP_SPECTROGRAM_PANEL = 275;
constexpr int BITMAP_PERSISTENCE_PANEL = 276;
constexpr int BITMAP_PERSISTENCE_HELP = 277;
constexpr int BITMAP_SPECTROGRAM_HELP = 278;

inline constexpr QRgb PERSISTENCE_FILL = qRgb(128, 0, 0);
inline constexpr QRgb HISTOGRAM_FILL = qRgb(0, 0, 128);
inline constexpr QRgb HISTOGRAM_LINE = qRgb(0, 128, 192);
// Image rows of the histogram's 10 % lines: 2, 14, ..., 122.
constexpr int HISTOGRAM_LINES = 11;
constexpr int HISTOGRAM_LINE_PITCH = 12;
constexpr int HISTOGRAM_FIRST_LINE = 2;

// Number boxes and their colours, shared by the artwork and the overlays.
inline constexpr CScreenRect TRIGGER_LEVEL_BOX{55, 24, 95, 39};
inline constexpr CScreenRect TRIGGER_DELAY_BOX{55, 46, 139, 61};
inline constexpr CRgb TRIGGER_BACKGROUND{0, 64, 64};
inline constexpr CRgb SPECTROGRAM_BACKGROUND{0, 128, 0};
inline constexpr CScreenRect PERSISTENCE_VALUE_BOX{88, 44, 128, 63};
inline constexpr CRgb PERSISTENCE_BACKGROUND{128, 64, 64};
inline constexpr CScreenRect HISTOGRAM_LEVEL_BOX{55, 45, 95, 60};
inline constexpr CRgb HISTOGRAM_BACKGROUND{0, 0, 255};

QImage DrawSpectrogramBackground();
QImage DrawPersistenceGrid();
QImage DrawHistogramBackground();

QImage DrawTriggerPanel();
QImage DrawTriggerHelp1();
QImage DrawTriggerHelp2();
QImage DrawSpectrogramPanel();
QImage DrawSpectrogramHelp();
QImage DrawPersistencePanel();
QImage DrawPersistenceHelp();
QImage DrawHistogramPanel();
QImage DrawHistogramHelp();

}  // namespace tq
