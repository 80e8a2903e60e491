// The pixels of a one-pixel aliased line between integer points, without
// its end point, exactly as Qt's raster engine sets them for a lone line:
// stepped along the longer axis in 16.16 fixed point, a half step in when
// the line leans forward, whichever end it starts from.
#pragma once

#include <QPoint>
#include <cstdint>
#include <cstdlib>
#include <utility>

namespace tq {

template <typename Plot>
void RasterLine(QPoint a, QPoint b, Plot&& plot) {
    int dx = b.x() - a.x();
    int dy = b.y() - a.y();
    if (std::abs(dx) < std::abs(dy)) {
        if (dy < 0) {
            std::swap(a, b);
            dx = -dx;
            dy = -dy;
        }
        const int64_t step = (static_cast<int64_t>(dx) << 16) / dy;
        int64_t x = (static_cast<int64_t>(a.x()) << 16) + (step > 0 ? step >> 1 : 0);
        for (int y = a.y(); y < b.y(); ++y, x += step) plot(static_cast<int>(x >> 16), y);
    } else {
        if (dx == 0) return;  // a line to where it starts paints nothing
        if (dx < 0) {
            std::swap(a, b);
            dx = -dx;
            dy = -dy;
        }
        const int64_t step = (static_cast<int64_t>(dy) << 16) / dx;
        int64_t y = (static_cast<int64_t>(a.y()) << 16) + (step > 0 ? step >> 1 : 0);
        for (int x = a.x(); x < b.x(); ++x, y += step) plot(x, static_cast<int>(y >> 16));
    }
}

}  // namespace tq
