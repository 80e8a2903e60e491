#include "display/TraceLayer.h"

#include <QPainter>
#include <algorithm>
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
    const int left = DeviceEdge(area.Left, Scale);
    const int top = DeviceEdge(area.Top, Scale);
    DeviceArea = QRect(left, top, DeviceEdge(area.Right, Scale) - left,
                       DeviceEdge(area.Bottom, Scale) - top);
    const int width = DeviceArea.width();
    const int height = DeviceArea.height();
    ClipLeft = std::clamp(DeviceEdge(span.Left, Scale) - left, 0, width);
    ClipEnd = std::clamp(DeviceEdge(span.Right + 1, Scale) - left, ClipLeft, width);
    if (Pixels.width() != width || Pixels.height() != height) {
        Pixels = QImage(width, height, QImage::Format_RGB32);
    }
    const auto* frame = dynamic_cast<const QImage*>(painter.device());
    const bool readable = frame != nullptr && frame->format() == QImage::Format_RGB32 &&
                          frame->rect().contains(DeviceArea);
    Bits = reinterpret_cast<uint32_t*>(Pixels.bits());
    Stride = Pixels.bytesPerLine() / 4;
    const int columns = ClipEnd - ClipLeft;
    for (int y = 0; y < height; ++y) {
        uint32_t* row = Bits + y * Stride + ClipLeft;
        if (readable) {
            const auto* source = reinterpret_cast<const uint32_t*>(frame->constScanLine(top + y));
            std::memcpy(row, source + left + ClipLeft, sizeof(uint32_t) * columns);
        } else {
            std::fill(row, row + columns, qRgb(0, 0, 0));
        }
    }
}

QPoint CTraceLayer::ToDevice(QPoint layout) const {
    return QPoint(DeviceEdge(layout.x(), Scale), DeviceEdge(layout.y(), Scale)) -
           DeviceArea.topLeft();
}

void CTraceLayer::Line(QPoint from, QPoint to, QRgb colour) {
    const QPoint a = ToDevice(from);
    const QPoint b = ToDevice(to);
    const int left = ClipLeft;
    const int end = ClipEnd;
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
    if (ClipEnd <= ClipLeft) return;
    const QPoint at(DeviceArea.left() + ClipLeft, DeviceArea.top());
    const QRect source(ClipLeft, 0, ClipEnd - ClipLeft, DeviceArea.height());
    if (Scale == 1.0) {
        painter.drawImage(at, Pixels, source);
        return;
    }
    const CDevicePixels pixels(painter);
    painter.drawImage(at, Pixels, source);
}

}  // namespace tq
