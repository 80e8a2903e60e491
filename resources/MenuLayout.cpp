/*
 * Holds both menu pages as constant tables, built by one helper from a column, a row and a label,
 * and answers which button lies under a point. Code and rectangle both follow from the column and
 * row, so a cell has the same code and place on both pages, and searching the first page's table
 * serves either.
 */
#include "resources/MenuLayout.h"

namespace tq {

namespace {

constexpr CMenuButton Button(int column, int row, const char* label,
                             EMenuGlyph glyph = EMenuGlyph::None) {
    // Button(3, 1) gives code 31 and the rectangle {139, 230, 181, 245}.
    return {10 * column + row, MenuButtonRect(column, row), label, glyph};
}

constexpr std::array<CMenuButton, MENU_BUTTONS> PAGE1 = {{
    Button(0, 0, "CENTER"),
    Button(0, 1, "START"),
    Button(0, 2, ""),
    Button(1, 0, "SPAN"),
    Button(1, 1, "STOP"),
    Button(1, 2, "VID SM"),
    Button(2, 0, "TRIGGER"),
    Button(2, 1, "REF LVL"),
    Button(2, 2, "SCR AVG"),
    Button(3, 0, "", EMenuGlyph::ZoomIn),
    Button(3, 1, "", EMenuGlyph::ZoomOut),
    Button(3, 2, "MARKER"),
    Button(4, 0, "TRACES"),
    Button(4, 1, "RES BW"),
    Button(4, 2, "MORE", EMenuGlyph::ArrowRight),
}};

constexpr std::array<CMenuButton, MENU_BUTTONS> PAGE2 = {{
    Button(0, 0, "INT ID"),
    Button(0, 1, "VIEW CH"),
    Button(0, 2, "BACK", EMenuGlyph::ArrowLeft),
    Button(1, 0, "SAVE"),
    Button(1, 1, "RECALL"),
    Button(1, 2, "FACTORY"),
    Button(2, 0, "PSET 900"),
    Button(2, 1, "PSET 2.4"),
    Button(2, 2, "PSET 4.9"),
    Button(3, 0, "PSET 5.X"),
    Button(3, 1, ""),
    Button(3, 2, ""),
    Button(4, 0, ""),
    Button(4, 1, "TIME MKR"),
    Button(4, 2, ""),
}};

}  // namespace

std::span<const CMenuButton> MenuPageButtons(int page) {
    if (page == 1) return PAGE1;
    if (page == 2) return PAGE2;
    return {};
}

int MenuButtonAt(int x, int y) {
    // Blank cells count as hits: a point inside column 0, row 2 returns 2.
    for (const CMenuButton& button : PAGE1) {
        if (button.Rect.Contains(x, y)) return button.Code;
    }
    // Cannot be mistaken for a button, whose codes end at 42.
    return MENU_NO_BUTTON;
}

}  // namespace tq
