// Bitmaps 230, 232 and 233: the plots of the spectrogram, persistence and
// histogram views, each with the spectrum grid's two-pixel white frame.
#include "resources/GridBitmap.h"
#include "resources/ModeBitmaps.h"

namespace tq {

namespace {

QImage FramedPlot(QRgb fill) {
    QImage image(GRID_WIDTH, GRID_HEIGHT, QImage::Format_RGB32);
    image.fill(qRgb(255, 255, 255));
    for (int y = GRID_FRAME; y < GRID_HEIGHT - GRID_FRAME; ++y) {
        for (int x = GRID_FRAME; x < GRID_WIDTH - GRID_FRAME; ++x) image.setPixel(x, y, fill);
    }
    return image;
}

}  // namespace

QImage DrawSpectrogramBackground() { return FramedPlot(qRgb(0, 0, 0)); }

QImage DrawPersistenceGrid() { return DrawGridWithFill(PERSISTENCE_FILL); }

QImage DrawHistogramBackground() {
    QImage image = FramedPlot(HISTOGRAM_FILL);
    for (int k = 0; k < HISTOGRAM_LINES; ++k) {
        const int y = HISTOGRAM_FIRST_LINE + HISTOGRAM_LINE_PITCH * k;
        for (int x = GRID_FRAME; x < GRID_WIDTH - GRID_FRAME; ++x) {
            image.setPixel(x, y, HISTOGRAM_LINE);
        }
    }
    return image;
}

}  // namespace tq
