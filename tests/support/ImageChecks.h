// Pixel helpers for the drawing tests: a black 240 x 268 frame, exact
// colours, and what a rectangle of an image holds.
#pragma once

#include <QImage>
#include <algorithm>
#include <set>

#include "resources/ScreenRect.h"

namespace tq::test {

inline QImage BlackFrame() {
    QImage frame(240, 268, QImage::Format_RGB32);
    frame.fill(Qt::black);
    return frame;
}

inline QRgb Rgb(int r, int g, int b) { return qRgb(r, g, b); }
inline QRgb Pixel(const QImage& image, int x, int y) { return image.pixel(x, y) | 0xff000000u; }

// Colours found inside a rectangle.
inline std::set<QRgb> ColoursIn(const QImage& image, const CScreenRect& r) {
    std::set<QRgb> colours;
    for (int y = r.Top; y < r.Bottom; ++y) {
        for (int x = r.Left; x < r.Right; ++x) colours.insert(Pixel(image, x, y));
    }
    return colours;
}

inline int CountColour(const QImage& image, const CScreenRect& r, QRgb colour) {
    int n = 0;
    for (int y = r.Top; y < r.Bottom; ++y) {
        for (int x = r.Left; x < r.Right; ++x) n += Pixel(image, x, y) == colour ? 1 : 0;
    }
    return n;
}

// The smallest rectangle holding every pixel of the colour inside r; empty
// when there is none.
inline CScreenRect BoundsOf(const QImage& image, const CScreenRect& r, QRgb colour) {
    CScreenRect bounds{r.Right, r.Bottom, r.Left, r.Top};
    for (int y = r.Top; y < r.Bottom; ++y) {
        for (int x = r.Left; x < r.Right; ++x) {
            if (Pixel(image, x, y) != colour) continue;
            bounds.Left = std::min(bounds.Left, x);
            bounds.Top = std::min(bounds.Top, y);
            bounds.Right = std::max(bounds.Right, x + 1);
            bounds.Bottom = std::max(bounds.Bottom, y + 1);
        }
    }
    if (bounds.Left >= bounds.Right) return {};
    return bounds;
}

}  // namespace tq::test
