// Bitmaps 230, 232 and 233: the plots of the spectrogram, persistence and
// histogram views, each with the spectrum grid's two-pixel white frame.
#include <algorithm>

#include "resources/ArtScale.h"
#include "resources/GridBitmap.h"
#include "resources/ModeBitmaps.h"

namespace tq {

QImage DrawSpectrogramBackground() { return FramedGrid(qRgb(0, 0, 0)); }

QImage DrawPersistenceGrid() { return DrawGridWithFill(PERSISTENCE_FILL); }

QImage DrawHistogramBackground() {
    QImage image = FramedGrid(HISTOGRAM_FILL);
    const qreal scale = image.devicePixelRatio();
    for (int k = 0; k < HISTOGRAM_LINES; ++k) {
        const int y = DeviceEdge(HISTOGRAM_FIRST_LINE + HISTOGRAM_LINE_PITCH * k, scale);
        auto* row = reinterpret_cast<QRgb*>(image.scanLine(y));
        std::fill(row + DeviceEdge(GRID_FRAME, scale),
                  row + image.width() - DeviceEdge(GRID_FRAME, scale), HISTOGRAM_LINE);
    }
    return image;
}

}  // namespace tq
