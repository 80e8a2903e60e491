/*
 * Builds the plot background in two layers: FramedGrid makes a white image and fills its inside,
 * then DrawGridWithFill writes black lines over it. Both write scan lines directly, so layout
 * positions are first turned into device pixels with DeviceEdge.
 */
#include "resources/GridBitmap.h"

#include <algorithm>

#include "resources/ArtScale.h"
#include "resources/DisplayColours.h"

namespace tq {

QImage DrawSpectrumGrid() { return DrawGridWithFill(PLOT_FILL); }

// The grid lines are one device pixel wide at every scale, on the device
// pixel where their layout pixel starts; the frame keeps its layout width.
QImage DrawGridWithFill(QRgb fill) {
    QImage image = FramedGrid(fill);
    const qreal scale = image.devicePixelRatio();
    const QRgb black = qRgb(0, 0, 0);
    auto line = [&](int left, int top, int right, int bottom) {  // device pixels, exclusive
        for (int y = top; y < bottom; ++y) {
            auto* row = reinterpret_cast<QRgb*>(image.scanLine(y));
            std::fill(row + left, row + right, black);
        }
    };
    for (int y : GRID_ROWS) {
        // Only the first device row of the layout pixel is painted: at scale 2, row 17 becomes
        // device row 34 alone. The plus one on the last column includes that column's full width.
        const int top = DeviceEdge(y, scale);
        line(DeviceEdge(GRID_ROW_FIRST_COLUMN, scale), top,
             DeviceEdge(GRID_ROW_LAST_COLUMN + 1, scale), top + 1);
    }
    for (int x : GRID_COLUMNS) {
        const int left = DeviceEdge(x, scale);
        line(left, DeviceEdge(GRID_COLUMN_FIRST_ROW, scale), left + 1,
             DeviceEdge(GRID_COLUMN_LAST_ROW + 1, scale));
    }
    return image;
}

QImage FramedGrid(QRgb fill) {
    QImage image = NewArtImage(GRID_WIDTH, GRID_HEIGHT);
    image.fill(qRgb(255, 255, 255));
    const qreal scale = image.devicePixelRatio();
    const int left = DeviceEdge(GRID_FRAME, scale);
    const int top = DeviceEdge(GRID_FRAME, scale);
    // Measured back from the real image size, so the frame is equally wide on both sides even
    // where the size was rounded up: at 1.25 the width is 257 and the fill runs from 3 to 253.
    const int right = image.width() - left;
    const int bottom = image.height() - top;
    for (int y = top; y < bottom; ++y) {
        auto* row = reinterpret_cast<QRgb*>(image.scanLine(y));
        std::fill(row + left, row + right, fill);
    }
    return image;
}

}  // namespace tq
