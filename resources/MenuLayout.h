// The two menu pages of the strip at the bottom of the main view: 5 columns
// by 3 rows of buttons, each with its code (10 x column + row), its screen
// rectangle and its label. The page bitmaps are drawn from this table and
// the menu's hit test reads it, so the picture and the hit areas agree.
#pragma once

#include <array>
#include <cstdint>
#include <span>

#include "engine/AnalyzerState.h"
#include "resources/ScreenRect.h"

namespace tq {

constexpr CScreenRect MENU_STRIP_RECT = {0, 208, 240, 268};
constexpr int MENU_COLUMNS = 5;
constexpr int MENU_ROWS = 3;
constexpr int MENU_BUTTONS = MENU_COLUMNS * MENU_ROWS;
constexpr int MENU_NO_BUTTON = 100;

constexpr CScreenRect MenuButtonRect(int column, int row) {
    return {4 + 45 * column, 212 + 18 * row, 46 + 45 * column, 227 + 18 * row};
}

// Pictures drawn on a button besides (or instead of) its label.
enum class EMenuGlyph : uint8_t { None, ZoomIn, ZoomOut, ArrowLeft, ArrowRight };

struct CMenuButton {
    int Code;
    CScreenRect Rect;   // screen coordinates
    const char* Label;  // empty for a blank button
    EMenuGlyph Glyph;
    bool Blank() const { return Label[0] == '\0' && Glyph == EMenuGlyph::None; }
};

// Page 1 or 2, column by column; an empty span for any other page.
std::span<const CMenuButton> MenuPageButtons(int page);

// The code of the first button (column by column) containing the point, or
// MENU_NO_BUTTON. The same on both pages.
int MenuButtonAt(int x, int y);

// Page 2 covers the preset button of a band the receiver lacks with a patch
// of the empty-slot colour, exactly over that button's rectangle.
struct CBandPatch {
    uint8_t CAnalyzerState::*Band;
    CScreenRect Rect;
};
constexpr std::array<CBandPatch, 4> MENU_BAND_PATCHES = {{
    {&CAnalyzerState::Band900, MenuButtonRect(2, 0)},
    {&CAnalyzerState::Band2400, MenuButtonRect(2, 1)},
    {&CAnalyzerState::Band4900, MenuButtonRect(2, 2)},
    {&CAnalyzerState::Band5000, MenuButtonRect(3, 0)},
}};

}  // namespace tq
