// The start screen's layout: where the ranges, the two choices and the
// firmware line go over the start picture, and their colours.
#pragma once

#include "resources/LayoutTypes.h"

namespace tq {

inline constexpr CScreenRect START_PICTURE_RECT{0, 0, 240, 270};
inline constexpr CScreenRect RANGES_BOX{0, 115, 240, 215};
inline constexpr CScreenRect RECALL_SETTINGS_RECT{0, 215, 120, 234};
inline constexpr CScreenRect FACTORY_DEFAULT_RECT{120, 215, 240, 234};
inline constexpr CScreenRect FIRMWARE_LINE_RECT{0, 234, 240, 249};

// Range line i lies in (0, 135 + 17i, 240, 150 + 17i).
constexpr CScreenRect RangeLineRect(int i) { return {0, 135 + 17 * i, 240, 150 + 17 * i}; }

// The connecting notice: its two lines and the progress bar, whose inside
// (the bar less a 2-pixel frame) fills from the left.
inline constexpr CScreenRect CONNECTING_TITLE_RECT{0, 130, 240, 146};
inline constexpr CScreenRect CONNECTING_RATE_RECT{0, 152, 240, 166};
inline constexpr CScreenRect CONNECTING_BAR_RECT{20, 180, 220, 192};
inline constexpr CScreenRect CONNECTING_BAR_INSIDE = Grown(CONNECTING_BAR_RECT, -2);

inline constexpr CRgb START_BLACK{0, 0, 0};
inline constexpr CRgb START_YELLOW{255, 255, 0};
inline constexpr CRgb RECALL_BACKGROUND{0, 0, 96};
inline constexpr CRgb FACTORY_BACKGROUND{0, 96, 0};

}  // namespace tq
