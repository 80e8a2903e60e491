// The eight Interference ID pages: each page's bitmap number, the
// interferer's name and band, its typical spectrum and how to recognise it,
// in the order the arrows turn them; and where each part of a page goes.
#pragma once

#include <array>

#include "resources/InterferenceSpectra.h"
#include "resources/LayoutTypes.h"

namespace tq {

struct CInterferencePage {
    int Bitmap;
    const char* Name;
    const char* Band;
    const char* Description;
    CInterferenceSpectrum Spectrum;
};

constexpr int INTERFERENCE_PAGES = 8;
extern const std::array<CInterferencePage, INTERFERENCE_PAGES> INTERFERENCE_PAGE_TABLE;

// Page layout, in view pixels (a page covers the whole 240 x 268 view). The
// four buttons along the bottom are ASSIST_PAGE_BUTTONS of PanelLayout.h.
inline constexpr CScreenRect PAGE_NAME_BOX{4, 1, 200, 18};
inline constexpr CScreenRect PAGE_NUMBER_BOX{200, 1, 236, 18};
inline constexpr CScreenRect PAGE_BAND_BOX{4, 18, 236, 32};
inline constexpr CScreenRect PAGE_PLOT{30, 35, 234, 135};
inline constexpr CScreenRect PAGE_LEVEL_LABELS{0, 30, 28, 140};
inline constexpr CScreenRect PAGE_FREQUENCY_LABELS{14, 136, 240, 149};
inline constexpr CScreenRect PAGE_LEGEND_BOX{4, 150, 236, 163};
inline constexpr CScreenRect PAGE_TEXT_BOX{4, 165, 236, 247};
inline constexpr double PAGE_TOP_DBM = -20.0;
inline constexpr double PAGE_BOTTOM_DBM = -120.0;
inline constexpr double PAGE_LEVEL_STEP_DB = 20.0;

// The pages draw peak hold and live in the colours of traces 2 and 1.
inline constexpr CRgb PAGE_PEAK_INK{192, 0, 0};
inline constexpr CRgb PAGE_LIVE_INK{0, 192, 128};

}  // namespace tq
