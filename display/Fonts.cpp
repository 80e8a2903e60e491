/*
 * Builds the display fonts, sized in pixels with antialiasing off.
 */
#include "display/Fonts.h"

#include <QStringList>

namespace tq {

QFont ArialFont(int pixels) {
    QFont font;
    font.setFamilies({QStringLiteral("Liberation Sans"), QStringLiteral("DejaVu Sans")});
    font.setPixelSize(pixels);
    font.setStyleStrategy(QFont::NoAntialias);
    return font;
}

// Adding 36, half the divisor, rounds to the nearest pixel: 10 points give 996 / 72 = 13.
QFont SystemFont(int points) { return ArialFont((points * 96 + 36) / 72); }

}  // namespace tq
