/*
 * Paints the grid in layers that must keep their order: white everywhere, the fill inside the
 * frame, then the black lines.
 */
#include "resources/GridBitmap.h"

#include "resources/DisplayColours.h"

namespace tq {

QImage DrawSpectrumGrid() { return DrawGridWithFill(PLOT_FILL); }

QImage DrawGridWithFill(QRgb fill) {
    QImage image(GRID_WIDTH, GRID_HEIGHT, QImage::Format_RGB32);
    image.fill(qRgb(255, 255, 255));
    // A frame of 2 leaves columns 2 to 202 and rows 2 to 122 for the fill.
    for (int y = GRID_FRAME; y < GRID_HEIGHT - GRID_FRAME; ++y) {
        for (int x = GRID_FRAME; x < GRID_WIDTH - GRID_FRAME; ++x) image.setPixel(x, y, fill);
    }
    const QRgb black = qRgb(0, 0, 0);
    for (int y : GRID_ROWS) {
        for (int x = GRID_ROW_FIRST_COLUMN; x <= GRID_ROW_LAST_COLUMN; ++x) {
            image.setPixel(x, y, black);
        }
    }
    for (int x : GRID_COLUMNS) {
        for (int y = GRID_COLUMN_FIRST_ROW; y <= GRID_COLUMN_LAST_ROW; ++y) {
            image.setPixel(x, y, black);
        }
    }
    return image;
}

}  // namespace tq
