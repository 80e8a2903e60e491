/*
 * Ties each bitmap number to a name and the function that draws it, so a caller can walk the table
 * and draw a picture on demand; the returned view refers to a static array and stays valid.
 */
#include "resources/DisplayBitmaps.h"

#include <array>

#include "resources/GridBitmap.h"
#include "resources/MarkerSymbols.h"
#include "resources/MenuBitmaps.h"
#include "resources/ResourceBitmaps.h"

namespace tq {

namespace {

constexpr std::array<CBitmapEntry, 5> DISPLAY_BITMAPS = {{
    {BITMAP_SPECTRUM_GRID, "spectrum-grid", &DrawSpectrumGrid},
    {BITMAP_DELTA_SYMBOL, "delta-symbol", &DrawDeltaSymbol},
    {BITMAP_MARKER_SYMBOL, "marker-symbol", &DrawMarkerSymbol},
    {BITMAP_MENU_PAGE1, "menu-page-1", &DrawMenuPage1},
    {BITMAP_MENU_PAGE2, "menu-page-2", &DrawMenuPage2},
}};

}  // namespace

std::span<const CBitmapEntry> DisplayBitmaps() { return DISPLAY_BITMAPS; }

}  // namespace tq
