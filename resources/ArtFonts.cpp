#include "resources/ArtFonts.h"

#include <QStringList>

namespace tq {

QFont ArialFont(int pixels, bool bold) {
    QFont font;
    font.setFamilies(QStringList{"Liberation Sans", "Arial", "DejaVu Sans"});
    font.setStyleHint(QFont::SansSerif, QFont::NoAntialias);
    font.setPixelSize(pixels);
    font.setBold(bold);
    return font;
}

QFont SystemFont(int points, bool bold) { return ArialFont((points * 96 + 36) / 72, bold); }

}  // namespace tq
