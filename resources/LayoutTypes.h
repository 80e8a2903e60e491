// What the layout tables are written in besides screen rectangles: RGB
// colours, and the rectangle grown on every side (highlight frames, borders).
#pragma once

#include <QColor>

#include "resources/ScreenRect.h"

namespace tq {

struct CRgb {
    int Red = 0;
    int Green = 0;
    int Blue = 0;

    QColor ToQColor() const { return QColor(Red, Green, Blue); }
};

constexpr CScreenRect Grown(const CScreenRect& rect, int by) {
    return {rect.Left - by, rect.Top - by, rect.Right + by, rect.Bottom + by};
}

}  // namespace tq
