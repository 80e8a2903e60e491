// Resource numbers of the measurement views' and the menu strip's bitmaps.
#pragma once

namespace tq {

constexpr int BITMAP_SPECTRUM_GRID = 148;
constexpr int BITMAP_DELTA_SYMBOL = 174;
constexpr int BITMAP_MARKER_SYMBOL = 186;
constexpr int BITMAP_MENU_PAGE1 = 229;
constexpr int BITMAP_MENU_PAGE2 = 235;

}  // namespace tq
