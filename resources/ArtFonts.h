// The two font faces the screens are drawn with. "Arial" n pixels and
// "System" n points both map to Liberation Sans; text is never antialiased,
// so every pixel of a label is where the font puts it, and fully hinted, so
// glyph advances are whole pixels and letters stand evenly apart.
#pragma once

#include <QFont>

namespace tq {

// n is the cell height, as the screens were laid out: the line of text is at
// most n pixels high (Liberation Sans at pixel size 18 for n = 20).
QFont ArialCellFont(int pixels, bool bold = false);
// "System" at n points: a cell height of n x 96 / 72 pixels, rounded.
QFont SystemCellFont(int points, bool bold = false);

}  // namespace tq
