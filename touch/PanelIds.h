// The control panels by number. The value is what CurrentPanel holds.
#pragma once

#include <cstdint>

namespace tq {

// These ids are a different numbering from the request codes OpenPanel takes: the menu's Zoom In
// button sends request 12, while id 12 is channel shadowing.
constexpr int16_t PANEL_KEYPAD = 1;
constexpr int16_t PANEL_VIDEO_SMOOTHING = 2;
constexpr int16_t PANEL_TRIGGER = 3;
constexpr int16_t PANEL_REF_LEVEL = 4;
constexpr int16_t PANEL_SCREEN_AVG = 5;
constexpr int16_t PANEL_ZOOM_IN = 6;
constexpr int16_t PANEL_ZOOM_OUT = 7;
constexpr int16_t PANEL_MARKER = 8;
constexpr int16_t PANEL_TRACES = 9;
constexpr int16_t PANEL_RBW = 10;
constexpr int16_t PANEL_CHANNEL_SHADOWING = 12;
constexpr int16_t PANEL_INTID_HELP = 21;
constexpr int16_t PANEL_INTID_PAGES = 22;
constexpr int16_t PANEL_TRIGGER_HELP1 = 31;
constexpr int16_t PANEL_TRIGGER_HELP2 = 32;
constexpr int16_t PANEL_PRESET_900 = 40;
constexpr int16_t PANEL_PRESET_2400 = 41;
constexpr int16_t PANEL_PRESET_4900 = 42;
constexpr int16_t PANEL_PRESET_5000 = 43;
constexpr int16_t PANEL_TIME_MARKER = 50;
constexpr int16_t PANEL_SPECTROGRAM = 101;
constexpr int16_t PANEL_PERSISTENCE = 102;
constexpr int16_t PANEL_HISTOGRAM = 103;
// The three help ids are the id of their panel times ten plus one: 101 gives 1011.
constexpr int16_t PANEL_SPECTROGRAM_HELP = 1011;
constexpr int16_t PANEL_PERSISTENCE_HELP = 1021;
constexpr int16_t PANEL_HISTOGRAM_HELP = 1031;

// KeypadTarget values: the quantity the keypad enters.
constexpr uint8_t KEYPAD_CENTRE = 0;
// The four targets equal the requests of the menu's keypad buttons: 0 centre, 1 start, 2 stop, 4
// span. The value 3 is no target; as a request it belongs to the Res BW button.
constexpr uint8_t KEYPAD_START = 1;
constexpr uint8_t KEYPAD_STOP = 2;
constexpr uint8_t KEYPAD_SPAN = 4;

}  // namespace tq
