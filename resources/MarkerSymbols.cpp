#include "resources/MarkerSymbols.h"

#include "resources/ArtScale.h"
#include "resources/DisplayColours.h"

namespace tq {

namespace {

// The corners outside the tip are the plot fill, so the symbol looks cut out
// when drawn opaquely over the grid.
QImage DrawSymbol(QRgb colour) {
    QImage image = NewArtImage(SYMBOL_WIDTH, SYMBOL_HEIGHT);
    image.fill(PLOT_FILL);
    for (int y = 0; y < SYMBOL_HEIGHT; ++y) {
        for (int x = SYMBOL_ROWS[y].First; x <= SYMBOL_ROWS[y].Last; ++x) {
            FillLayoutPixel(image, x, y, colour);
        }
    }
    return image;
}

}  // namespace

QImage DrawMarkerSymbol() { return DrawSymbol(qRgb(255, 255, 255)); }
QImage DrawDeltaSymbol() { return DrawSymbol(qRgb(255, 255, 0)); }

}  // namespace tq
