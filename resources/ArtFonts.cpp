#include "resources/ArtFonts.h"

#include <QFontMetrics>
#include <QStringList>
#include <map>
#include <utility>

namespace tq {

namespace {

QFont FaceAt(int size, bool bold) {
    QFont font;
    font.setFamilies(QStringList{"Liberation Sans", "Arial", "DejaVu Sans"});
    font.setStyleHint(QFont::SansSerif, QFont::NoAntialias);
    // Full hinting snaps each glyph's advance to whole pixels, so letters of a
    // word stand evenly apart; without it unantialiased glyphs are rounded to
    // pixels one at a time and gaps open inside words ("M Hz").
    // Kerning would add fractional pixels back (the face kerns "11").
    font.setHintingPreference(QFont::PreferFullHinting);
    font.setKerning(false);
    font.setPixelSize(size);
    font.setBold(bold);
    return font;
}

}  // namespace

QFont ArialCellFont(int pixels, bool bold) {
    // Fonts are made on the UI thread only; the sizes found are kept.
    static std::map<std::pair<int, bool>, int> sizes;
    const auto key = std::make_pair(pixels, bold);
    auto found = sizes.find(key);
    if (found == sizes.end()) {
        int size = pixels;
        while (size > 1 && QFontMetrics(FaceAt(size, bold)).height() > pixels) --size;
        found = sizes.emplace(key, size).first;
    }
    return FaceAt(found->second, bold);
}

QFont SystemCellFont(int points, bool bold) { return ArialCellFont((points * 96 + 36) / 72, bold); }

}  // namespace tq
