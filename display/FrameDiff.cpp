#include "display/FrameDiff.h"

#include <QRect>
#include <cstdint>
#include <cstring>

namespace tq {

namespace {

// The first and one past the last differing pixel of a row, or an empty span.
struct CSpan {
    int First = 0;
    int End = 0;
};

CSpan DifferingSpan(const uint32_t* now, const uint32_t* before, int width) {
    int first = 0;
    while (first < width && now[first] == before[first]) ++first;
    if (first == width) return {};
    int end = width;
    while (end > first && now[end - 1] == before[end - 1]) --end;
    return {first, end};
}

}  // namespace

QRegion TakeChangedRegion(const QImage& frame, QImage& shown) {
    if (shown.size() != frame.size() || shown.format() != frame.format() || frame.depth() != 32) {
        shown = frame.copy();
        return QRegion(frame.rect());
    }
    const int width = frame.width();
    const auto rowBytes = static_cast<size_t>(width) * sizeof(uint32_t);
    QRegion changed;
    QRect band;
    for (int y = 0; y < frame.height(); ++y) {
        const auto* now = reinterpret_cast<const uint32_t*>(frame.constScanLine(y));
        auto* before = reinterpret_cast<uint32_t*>(shown.scanLine(y));
        const CSpan span =
            std::memcmp(now, before, rowBytes) == 0 ? CSpan{} : DifferingSpan(now, before, width);
        if (span.End == 0) {
            if (!band.isNull()) changed += band;
            band = QRect();
            continue;
        }
        std::memcpy(before, now, rowBytes);
        const QRect row(span.First, y, span.End - span.First, 1);
        band = band.isNull() ? row : band.united(row);
    }
    if (!band.isNull()) changed += band;
    return changed;
}

}  // namespace tq
