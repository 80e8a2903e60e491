// A screen rectangle as the layout tables write it: right and bottom are
// exclusive, so a point is inside when Left <= x < Right and Top <= y < Bottom.
#pragma once

#include <QRect>

namespace tq {

struct CScreenRect {
    int Left = 0;
    int Top = 0;
    int Right = 0;
    int Bottom = 0;

    constexpr int Width() const { return Right - Left; }
    constexpr int Height() const { return Bottom - Top; }
    constexpr bool Contains(int x, int y) const {
        return Left <= x && x < Right && Top <= y && y < Bottom;
    }
    constexpr CScreenRect Moved(int dx, int dy) const {
        return {Left + dx, Top + dy, Right + dx, Bottom + dy};
    }
    // QRect's right() and bottom() are inclusive: build it from width and height.
    QRect ToQRect() const { return QRect(Left, Top, Width(), Height()); }
};

}  // namespace tq
