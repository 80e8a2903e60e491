// Hit rectangles of the control panels other than the keypad, in panel
// pixels. Fixed for the life of the program; each panel's artwork and its
// handler read the same entries. Rows of a table are in button order.
#pragma once

#include "resources/LayoutTypes.h"

namespace tq {

// The regions of the main view that the stylus routing tests.
inline constexpr CScreenRect PANEL_AREA{0, 0, 240, 65};
inline constexpr CScreenRect GRAPH_AREA{27, 71, 232, 196};
inline constexpr CScreenRect MENU_STRIP_AREA{0, 208, 240, 268};

// Where a panel bitmap goes: the strip at the top, or the whole view.
inline constexpr CScreenRect PANEL_STRIP_RECT{0, 0, 240, 70};
inline constexpr CScreenRect FULL_VIEW_RECT{0, 0, 240, 268};

// Video smoothing: up, down, ON bar; the two number boxes.
inline constexpr CScreenRect VIDEO_SMOOTH_BUTTONS[] = {
    {7, 21, 28, 40}, {29, 21, 50, 40}, {8, 44, 231, 63}};
inline constexpr CScreenRect VIDEO_SMOOTH_VALUE_BOX{54, 23, 83, 38};
inline constexpr CScreenRect VIDEO_SMOOTH_BIN_BOX{111, 23, 143, 38};
inline constexpr CRgb VIDEO_SMOOTH_BACKGROUND{128, 0, 128};
// The frame drawn around the ON bar while smoothing is on.
inline constexpr CScreenRect VIDEO_SMOOTH_ON_HIGHLIGHT{7, 43, 232, 64};

// Trigger: info, LEVEL up, LEVEL down, GO, STOP, DELAY up, DELAY down.
inline constexpr CScreenRect TRIGGER_BUTTONS[] = {
    {187, 5, 234, 20},  {132, 22, 154, 41}, {155, 22, 177, 41}, {179, 22, 206, 41},
    {207, 22, 234, 41}, {187, 44, 209, 63}, {212, 44, 234, 63}};

// Reference level and screen averaging: up, down; the number's box and its colour.
inline constexpr CScreenRect REF_LEVEL_BUTTONS[] = {{144, 25, 182, 63}, {188, 25, 226, 63}};
inline constexpr CScreenRect REF_LEVEL_VALUE_BOX{14, 27, 98, 61};
inline constexpr CRgb REF_LEVEL_BACKGROUND{0, 64, 64};
inline constexpr CScreenRect SCREEN_AVG_BUTTONS[] = {{144, 25, 182, 63}, {188, 25, 226, 63}};
inline constexpr CScreenRect SCREEN_AVG_VALUE_BOX{14, 27, 126, 61};
inline constexpr CRgb SCREEN_AVG_BACKGROUND{128, 64, 0};

// Marker: MARKER ON, DELTA ON; MARKER <<, <, >, >>; DELTA <<, <, >, >>;
// PEAK, CTR; TRACE 1, 2, 3.
inline constexpr CScreenRect MARKER_ON_BUTTONS[] = {{58, 3, 82, 22}, {58, 25, 82, 44}};
inline constexpr CScreenRect MARKER_STEP_BUTTONS[] = {
    {88, 3, 111, 22}, {113, 3, 136, 22}, {138, 3, 161, 22}, {163, 3, 186, 22}};
inline constexpr CScreenRect DELTA_STEP_BUTTONS[] = {
    {88, 25, 111, 44}, {113, 25, 136, 44}, {138, 25, 161, 44}, {163, 25, 186, 44}};
inline constexpr CScreenRect MARKER_PEAK_BUTTON{45, 46, 95, 65};
inline constexpr CScreenRect MARKER_CENTRE_BUTTON{103, 46, 153, 65};
inline constexpr CScreenRect MARKER_TRACE_BUTTONS[] = {
    {197, 17, 234, 30}, {197, 34, 234, 47}, {197, 51, 234, 64}};
// The frames drawn while the marker and the delta marker are on.
inline constexpr CScreenRect MARKER_ON_HIGHLIGHTS[] = {{60, 4, 82, 21}, {60, 26, 82, 43}};

// Traces: for trace n (1..3) the LIVE, PEAK, FREEZE and BLANK buttons.
constexpr CScreenRect TraceButton(int trace, int column) {
    constexpr int lefts[] = {27, 69, 116, 181};
    constexpr int rights[] = {62, 109, 174, 230};
    const int top = 6 + 20 * (trace - 1);
    return {lefts[column], top, rights[column], top + 17};
}

// Resolution bandwidth: 50 kHz, 100 kHz, 300 kHz, 500 kHz, 1 MHz, and
// the bandwidth each button asks for.
inline constexpr CScreenRect RBW_BUTTONS[] = {
    {12, 25, 50, 63}, {56, 25, 94, 63}, {100, 25, 138, 63}, {144, 25, 182, 63}, {188, 25, 226, 63}};
inline constexpr int RBW_BUTTON_KHZ[] = {50, 100, 300, 500, 1000};

// Channel shadowing: FCC/IC, ETSI, OFF. Time marker: ON, OFF, RESET.
inline constexpr CScreenRect CHANNEL_SHADOW_BUTTONS[] = {
    {9, 40, 61, 61}, {93, 40, 145, 61}, {178, 40, 230, 61}};
inline constexpr CScreenRect TIME_MARKER_BUTTONS[] = {
    {14, 41, 64, 60}, {95, 41, 145, 60}, {175, 41, 225, 60}};
// The highlight around ON (shown) or OFF (hidden) is a pixel larger than the button.
inline constexpr CScreenRect TIME_MARKER_HIGHLIGHTS[] = {{14, 40, 64, 61}, {95, 40, 145, 61}};

// The info button of the trigger and display-mode panels.
inline constexpr CScreenRect INFO_BUTTON{187, 5, 234, 20};

// Histogram: LEVEL up, LEVEL down, CLEAR. Persistence: up, down.
inline constexpr CScreenRect HISTOGRAM_BUTTONS[] = {
    {132, 43, 154, 62}, {155, 43, 177, 62}, {179, 43, 234, 62}};
inline constexpr CScreenRect PERSISTENCE_BUTTONS[] = {{135, 44, 155, 63}, {162, 44, 182, 63}};

// Spectrogram: RESET; Max up, Max down; Min up, Min down; the two boxes.
inline constexpr CScreenRect SPECTROGRAM_RESET_BUTTON{6, 34, 52, 52};
inline constexpr CScreenRect SPECTROGRAM_MAX_BUTTONS[] = {{195, 26, 212, 41}, {217, 26, 234, 41}};
inline constexpr CScreenRect SPECTROGRAM_MIN_BUTTONS[] = {{195, 48, 212, 63}, {217, 48, 234, 63}};
inline constexpr CScreenRect SPECTROGRAM_MAX_BOX{153, 26, 189, 41};
inline constexpr CScreenRect SPECTROGRAM_MIN_BOX{153, 48, 189, 63};

// Every help panel: back. Trigger help 1: next.
inline constexpr CScreenRect HELP_BACK_BUTTON{187, 5, 234, 21};
inline constexpr CScreenRect HELP_NEXT_BUTTON{187, 47, 234, 63};

// Interference ID pages, along the bottom: close, left, right, info.
inline constexpr CScreenRect ASSIST_PAGE_BUTTONS[] = {
    {4, 249, 52, 264}, {65, 249, 113, 264}, {126, 249, 174, 264}, {187, 249, 234, 264}};

// Every preset panel: BAND.
inline constexpr CScreenRect PRESET_BAND_BUTTON{168, 4, 235, 23};

// Channel n of the 2.4 GHz (1..14), 900 MHz (1..10) and 4.9 GHz (1..18)
// presets, in two rows.
constexpr CScreenRect Preset2400Channel(int n) {
    return n <= 7 ? CScreenRect{9 + 32 * (n - 1), 25, 39 + 32 * (n - 1), 44}
                  : CScreenRect{9 + 32 * (n - 8), 46, 39 + 32 * (n - 8), 65};
}
constexpr CScreenRect Preset900Channel(int n) {
    return n <= 5 ? CScreenRect{73 + 32 * (n - 1), 25, 103 + 32 * (n - 1), 44}
                  : CScreenRect{73 + 32 * (n - 6), 46, 103 + 32 * (n - 6), 65};
}
constexpr CScreenRect Preset4900Channel(int n) {
    return n <= 9 ? CScreenRect{4 + 26 * (n - 1), 25, 27 + 26 * (n - 1), 44}
                  : CScreenRect{4 + 26 * (n - 10), 46, 27 + 26 * (n - 10), 65};
}

}  // namespace tq
