// The two font faces the screens are drawn with. "Arial" n pixels and
// "System" n points both map to Liberation Sans; text is never antialiased,
// so every pixel of a label is where the font puts it.
#pragma once

#include <QFont>

namespace tq {

QFont ArialFont(int pixels, bool bold = false);
// "System" at n points, drawn at n x 96 / 72 pixels, rounded.
QFont SystemFont(int points, bool bold = false);

}  // namespace tq
