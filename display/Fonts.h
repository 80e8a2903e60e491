// The faces the paint pass writes with. "Arial" is Liberation Sans, its
// metric twin; glyphs are drawn without antialiasing, in their exact colour.
#pragma once

#include <QFont>

namespace tq {

QFont ArialFont(int pixels);
// "System" at a point size, at the device's 96 pixels per inch.
QFont SystemFont(int points);

}  // namespace tq
