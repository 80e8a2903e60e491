// The two value types every layout table is written in: a hit rectangle
// (left, top, right, bottom; right and bottom exclusive) and an RGB colour.
#pragma once

#include <QColor>
#include <QRect>

namespace tq {

struct CHitRect {
    int Left = 0;
    int Top = 0;
    int Right = 0;
    int Bottom = 0;

    constexpr bool Contains(int x, int y) const {
        return Left <= x && x < Right && Top <= y && y < Bottom;
    }
    constexpr int Width() const { return Right - Left; }
    constexpr int Height() const { return Bottom - Top; }
    constexpr CHitRect Grown(int by) const {
        return {Left - by, Top - by, Right + by, Bottom + by};
    }
    QRect ToQRect() const { return QRect(Left, Top, Right - Left, Bottom - Top); }
};

struct CRgb {
    int Red = 0;
    int Green = 0;
    int Blue = 0;

    QColor ToQColor() const { return QColor(Red, Green, Blue); }
};

}  // namespace tq
