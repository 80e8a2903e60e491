#include "display/TraceLayer.h"

#include <QPainter>
#include <algorithm>
#include <cstdlib>
#include <cstring>

#include "display/LineRaster.h"

namespace tq {

void CTraceLayer::Begin(QPainter& painter, const CScreenRect& area) {
    Begin(painter, area, {area.Left, area.Right - 1});
}

void CTraceLayer::Begin(QPainter& painter, const CScreenRect& area, const CColumnSpan& span) {
    Area = area;
    ClipLeft = std::clamp(span.Left - area.Left, 0, area.Width());
    ClipEnd = std::clamp(span.Right + 1 - area.Left, ClipLeft, area.Width());
    if (Pixels.width() != area.Width() || Pixels.height() != area.Height()) {
        Pixels = QImage(area.Width(), area.Height(), QImage::Format_RGB32);
    }
    const auto* frame = dynamic_cast<const QImage*>(painter.device());
    const bool readable = frame != nullptr && frame->format() == QImage::Format_RGB32 &&
                          frame->rect().contains(area.ToQRect());
    Bits = reinterpret_cast<uint32_t*>(Pixels.bits());
    Stride = Pixels.bytesPerLine() / 4;
    const int columns = ClipEnd - ClipLeft;
    for (int y = 0; y < area.Height(); ++y) {
        uint32_t* row = Bits + y * Stride + ClipLeft;
        if (readable) {
            const auto* source =
                reinterpret_cast<const uint32_t*>(frame->constScanLine(area.Top + y));
            std::memcpy(row, source + area.Left + ClipLeft, sizeof(uint32_t) * columns);
        } else {
            std::fill(row, row + columns, qRgb(0, 0, 0));
        }
    }
}

void CTraceLayer::Line(QPoint from, QPoint to, QRgb colour) {
    const QPoint origin(Area.Left, Area.Top);
    const QPoint a = from - origin;
    const QPoint b = to - origin;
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
    painter.drawImage(Area.Left + ClipLeft, Area.Top, Pixels, ClipLeft, 0, ClipEnd - ClipLeft,
                      Area.Height());
}

}  // namespace tq
