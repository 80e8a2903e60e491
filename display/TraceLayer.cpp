/*
 * Buffers one area of the frame for direct pixel writes. Begin sets the area, the pixel pointer
 * and the stride that Line relies on, so it has to come first in each pass; End paints the buffer
 * back at the same place.
 */
#include "display/TraceLayer.h"

#include <QPainter>
#include <algorithm>
#include <cstdlib>
#include <cstring>

#include "display/LineRaster.h"

namespace tq {

void CTraceLayer::Begin(QPainter& painter, const CScreenRect& area) {
    Area = area;
    // The image is kept from pass to pass and allocated again only when the area's size changes.
    if (Pixels.width() != area.Width() || Pixels.height() != area.Height()) {
        Pixels = QImage(area.Width(), area.Height(), QImage::Format_RGB32);
    }
    // Rows can be copied as they are only from an image of the same pixel format that holds the
    // whole area.
    const auto* frame = dynamic_cast<const QImage*>(painter.device());
    const bool readable = frame != nullptr && frame->format() == QImage::Format_RGB32 &&
                          frame->rect().contains(area.ToQRect());
    Bits = reinterpret_cast<uint32_t*>(Pixels.bits());
    // Counted in pixels, since Bits steps in 32-bit units.
    Stride = Pixels.bytesPerLine() / 4;
    for (int y = 0; y < area.Height(); ++y) {
        uint32_t* row = Bits + y * Stride;
        if (readable) {
            const auto* source =
                reinterpret_cast<const uint32_t*>(frame->constScanLine(area.Top + y));
            std::memcpy(row, source + area.Left, sizeof(uint32_t) * area.Width());
        } else {
            std::fill(row, row + area.Width(), qRgb(0, 0, 0));
        }
    }
}

void CTraceLayer::Line(QPoint from, QPoint to, QRgb colour) {
    // Frame coordinates become buffer coordinates: with the area's left edge at 29, x = 40 is
    // buffer column 11.
    const QPoint origin(Area.Left, Area.Top);
    const QPoint a = from - origin;
    const QPoint b = to - origin;
    uint32_t* const bits = Bits;
    const qsizetype stride = Stride;
    if (a.x() == b.x()) {  // the columns' runs: most of the pixels
        uint32_t* pixel = bits + std::min(a.y(), b.y()) * stride + a.x();
        for (int n = std::abs(b.y() - a.y()); n > 0; --n, pixel += stride) *pixel = colour;
        return;
    }
    RasterLine(a, b, [=](int x, int y) { bits[y * stride + x] = colour; });
}

void CTraceLayer::End(QPainter& painter) { painter.drawImage(Area.Left, Area.Top, Pixels); }

}  // namespace tq
