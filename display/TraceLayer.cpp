/*
 * Gives the trace lines a pixel surface in device pixels, written directly instead of through the
 * painter. Begin picks the surface, either the frame itself or a private buffer, and sets the clip
 * columns; Line then writes into it, and End copies the buffer to the painter if one was used.
 * Line depends on the pointer and scale Begin set, so each pass runs Begin, Line, End.
 */
#include "display/TraceLayer.h"

#include <QPainter>
#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <cstring>

#include "display/LineRaster.h"
#include "resources/ArtScale.h"
#include "resources/DeviceText.h"

namespace tq {

void CTraceLayer::Begin(QPainter& painter, const CScreenRect& area) {
    Begin(painter, area, {area.Left, area.Right - 1});
}

void CTraceLayer::Begin(QPainter& painter, const CScreenRect& area, const CColumnSpan& span) {
    Area = area;
    Scale = DeviceScale(painter);
    // 0 marks a fractional scale, for which ToDevice has to round each coordinate by itself.
    WholeScale = Scale == std::floor(Scale) ? static_cast<int>(Scale) : 0;
    const int left = DeviceEdge(area.Left, Scale);
    const int top = DeviceEdge(area.Top, Scale);
    DeviceArea = QRect(left, top, DeviceEdge(area.Right, Scale) - left,
                       DeviceEdge(area.Bottom, Scale) - top);
    const int width = DeviceArea.width();
    const int height = DeviceArea.height();
    ClipLeft = std::clamp(DeviceEdge(span.Left, Scale) - left, 0, width);
    // ClipEnd is exclusive and never less than ClipLeft, so an empty span gives a width of zero:
    // Line then paints nothing and End returns early.
    ClipEnd = std::clamp(DeviceEdge(span.Right + 1, Scale) - left, ClipLeft, width);
    // An image of the frame's format is drawn into where it lies; the
    // painter on it has no drawing pending, so the pixels are its own.
    auto* frame = dynamic_cast<QImage*>(painter.device());
    InPlace = frame != nullptr && frame->format() == QImage::Format_RGB32 &&
              frame->rect().contains(DeviceArea);
    if (InPlace) {
        Stride = frame->bytesPerLine() / 4;
        // Moved to the area's top left corner, so Line uses the same area-relative coordinates for
        // the frame as for the buffer.
        Bits = reinterpret_cast<uint32_t*>(frame->bits()) + top * Stride + left;
        return;
    }
    if (Pixels.width() != width || Pixels.height() != height) {
        Pixels = QImage(width, height, QImage::Format_RGB32);
    }
    Bits = reinterpret_cast<uint32_t*>(Pixels.bits());
    Stride = Pixels.bytesPerLine() / 4;
    // Only the span's columns are cleared; the others may still hold an earlier pass's pixels,
    // which is why End copies no more than the span.
    for (int y = 0; y < height; ++y) {
        uint32_t* row = Bits + y * Stride + ClipLeft;
        std::fill(row, row + (ClipEnd - ClipLeft), qRgb(0, 0, 0));
    }
}

QPoint CTraceLayer::ToDevice(QPoint layout) const {
    // With WholeScale 2 and the area starting at device column 58, layout column 30 becomes 60 -
    // 58 = 2.
    if (WholeScale > 0) return layout * WholeScale - DeviceArea.topLeft();
    return QPoint(DeviceEdge(layout.x(), Scale), DeviceEdge(layout.y(), Scale)) -
           DeviceArea.topLeft();
}

void CTraceLayer::Line(QPoint from, QPoint to, QRgb colour) {
    const QPoint a = ToDevice(from);
    const QPoint b = ToDevice(to);
    const int left = ClipLeft;
    const int end = ClipEnd;
    // Only columns are clipped in this method. Rows are written as given, so both ends must lie
    // within the area's height.
    if (std::max(a.x(), b.x()) < left || std::min(a.x(), b.x()) >= end) return;
    uint32_t* const bits = Bits;
    const qsizetype stride = Stride;
    if (a.x() == b.x()) {  // the columns' runs: most of the pixels
        uint32_t* pixel = bits + std::min(a.y(), b.y()) * stride + a.x();
        for (int n = std::abs(b.y() - a.y()); n > 0; --n, pixel += stride) *pixel = colour;
        return;
    }
    RasterLine(a, b, [=](int x, int y) {
        if (x >= left && x < end) bits[y * stride + x] = colour;
    });
}

void CTraceLayer::End(QPainter& painter) {
    if (InPlace || ClipEnd <= ClipLeft) return;
    const QPoint at(DeviceArea.left() + ClipLeft, DeviceArea.top());
    const QRect source(ClipLeft, 0, ClipEnd - ClipLeft, DeviceArea.height());
    // The target point is in device pixels, which match the painter's own coordinates only at
    // scale 1.
    if (Scale == 1.0) {
        painter.drawImage(at, Pixels, source);
        return;
    }
    const CDevicePixels pixels(painter);
    painter.drawImage(at, Pixels, source);
}

}  // namespace tq
