#include "resources/MarkerSymbols.h"

#include "resources/DisplayColours.h"

namespace tq {

namespace {

// The corners outside the tip are the plot fill, so the symbol looks cut out
// when drawn opaquely over the grid.
QImage DrawSymbol(QRgb colour) {
    QImage image(SYMBOL_WIDTH, SYMBOL_HEIGHT, QImage::Format_RGB32);
    image.fill(PLOT_FILL);
    for (int y = 0; y < SYMBOL_HEIGHT; ++y) {
        for (int x = SYMBOL_ROWS[y].First; x <= SYMBOL_ROWS[y].Last; ++x) {
            image.setPixel(x, y, colour);
        }
    }
    return image;
}

}  // namespace

QImage DrawMarkerSymbol() { return DrawSymbol(qRgb(255, 255, 255)); }
QImage DrawDeltaSymbol() { return DrawSymbol(qRgb(255, 255, 0)); }

}  // namespace tq
