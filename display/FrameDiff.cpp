#include "display/FrameDiff.h"

#include <QRect>
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <vector>

namespace tq {

namespace {

// Changes are gathered in columns this many pixels wide, each rectangle only
// as tall as the changes in its own column: a trace that moves across the
// plot then hands over the pixels around it, not the box from its highest
// peak to the floor, which at scale 2 is a hundred kilobytes and more to
// the display server for every segment.
constexpr int CHANGE_COLUMN_PIXELS = 16;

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

// The changed bands inside one rectangle of the frame's pixels, column by
// column. A row is compared whole first: most rows of a segment's columns
// did not change, and only a changed one is looked at column by column.
void TakeChangesIn(const QImage& frame, QImage& shown, const QRect& area, QRegion& changed) {
    const int left = area.left();
    const int width = area.width();
    const auto rowBytes = static_cast<size_t>(width) * sizeof(uint32_t);
    const int columns = (width + CHANGE_COLUMN_PIXELS - 1) / CHANGE_COLUMN_PIXELS;
    std::vector<QRect> bands(static_cast<size_t>(columns));  // each column's open band
    const auto close = [&](QRect& band) {
        if (!band.isNull()) changed += band;
        band = QRect();
    };
    const auto closeBands = [&] {
        for (QRect& band : bands) close(band);
    };
    const uchar* nowBits = frame.constBits();
    uchar* beforeBits = shown.bits();
    for (int y = area.top(); y <= area.bottom(); ++y) {
        const auto* now =
            reinterpret_cast<const uint32_t*>(nowBits + y * frame.bytesPerLine()) + left;
        auto* before = reinterpret_cast<uint32_t*>(beforeBits + y * shown.bytesPerLine()) + left;
        if (std::memcmp(now, before, rowBytes) == 0) {
            closeBands();
            continue;
        }
        for (int c = 0; c < columns; ++c) {
            const int x = c * CHANGE_COLUMN_PIXELS;
            const int n = std::min(CHANGE_COLUMN_PIXELS, width - x);
            const CSpan span = std::memcmp(now + x, before + x, n * sizeof(uint32_t)) == 0
                                   ? CSpan{}
                                   : DifferingSpan(now + x, before + x, n);
            QRect& band = bands[static_cast<size_t>(c)];
            if (span.End == 0) {
                close(band);
                continue;
            }
            const QRect row(left + x + span.First, y, span.End - span.First, 1);
            band = band.isNull() ? row : band.united(row);
        }
        std::memcpy(before, now, rowBytes);
    }
    closeBands();
}

}  // namespace

QRect DeviceRect(const QRect& view, qreal ratio) {
    if (ratio == 1.0) return view;
    const int left = static_cast<int>(std::floor(view.left() * ratio));
    const int top = static_cast<int>(std::floor(view.top() * ratio));
    const int right = static_cast<int>(std::ceil((view.right() + 1) * ratio));
    const int bottom = static_cast<int>(std::ceil((view.bottom() + 1) * ratio));
    return QRect(left, top, right - left, bottom - top);
}

QRect ViewRect(const QRect& device, qreal ratio) {
    if (ratio == 1.0) return device;
    const int left = static_cast<int>(std::floor(device.left() / ratio));
    const int top = static_cast<int>(std::floor(device.top() / ratio));
    const int right = static_cast<int>(std::ceil((device.right() + 1) / ratio));
    const int bottom = static_cast<int>(std::ceil((device.bottom() + 1) / ratio));
    return QRect(left, top, right - left, bottom - top);
}

QRegion TakeChangedRegion(const QImage& frame, QImage& shown) {
    return TakeChangedRegion(frame, shown,
                             QRegion(ViewRect(frame.rect(), frame.devicePixelRatio())));
}

QRegion TakeChangedRegion(const QImage& frame, QImage& shown, const QRegion& touched) {
    if (shown.size() != frame.size() || shown.format() != frame.format() || frame.depth() != 32) {
        shown = frame.copy();
        return QRegion(frame.rect());
    }
    QRegion changed;
    for (const QRect& rect : touched) {
        const QRect area = DeviceRect(rect, frame.devicePixelRatio()) & frame.rect();
        if (!area.isEmpty()) TakeChangesIn(frame, shown, area, changed);
    }
    return changed;
}

}  // namespace tq
