// The bitmaps of the preset, channel-shadowing, time-marker and Interference
// ID panels: their resource numbers and drawing functions. Each is drawn on
// the rectangles the panel's tap handler tests.
#pragma once

#include <QImage>

namespace tq {

constexpr int BITMAP_PRESET_5000_PANEL = 256;
constexpr int BITMAP_PRESET_2400_PANEL = 258;
constexpr int BITMAP_PRESET_900_PANEL = 259;
constexpr int BITMAP_PRESET_4900_PANEL = 261;
constexpr int BITMAP_CHANNEL_SHADOWING_PANEL = 262;
constexpr int BITMAP_TIME_MARKER_PANEL = 265;
constexpr int BITMAP_INTID_HELP_PANEL = 254;

QImage DrawPreset900Panel();
QImage DrawPreset2400Panel();
QImage DrawPreset4900Panel();
QImage DrawPreset5000Panel();
QImage DrawChannelShadowingPanel();
QImage DrawTimeMarkerPanel();
QImage DrawInterferenceHelpPanel();
// Interference ID page index + 1, for index 0..7.
QImage DrawInterferencePage(int index);

}  // namespace tq
