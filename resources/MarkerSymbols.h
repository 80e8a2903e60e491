// The marker and delta-marker symbols: a 7 x 11 block that narrows to a tip
// at the bottom centre. Drawn at (x - 3, y - 11) the tip sits just above (x, y).
#pragma once

#include <QImage>

namespace tq {

constexpr int SYMBOL_WIDTH = 7;
constexpr int SYMBOL_HEIGHT = 11;
constexpr int SYMBOL_TIP_COLUMN = 3;

// First and last painted column of each symbol row.
struct CSymbolRow {
    int First;
    int Last;
};
constexpr CSymbolRow SYMBOL_ROWS[SYMBOL_HEIGHT] = {{0, 6}, {0, 6}, {0, 6}, {0, 6}, {0, 6}, {0, 6},
                                                   {0, 6}, {0, 6}, {1, 5}, {2, 4}, {3, 3}};

QImage DrawMarkerSymbol();  // white
QImage DrawDeltaSymbol();   // yellow

}  // namespace tq
