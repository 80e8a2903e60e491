// A heap-built analyzer state, a black 240 x 268 frame, and pixel helpers.
#pragma once

#include <gtest/gtest.h>

#include <QImage>
#include <QPainter>
#include <memory>
#include <set>

#include "display/PanelPainter.h"
#include "engine/AnalyzerState.h"
#include "engine/ByteOrder.h"
#include "resources/ScreenRect.h"
#include "support/StateFactory.h"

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

inline void SetSweepHeader(CAnalyzerState& state, uint32_t startBin, uint32_t bins, uint16_t stride,
                           int16_t refLvl, uint8_t flags = 0) {
    PutU32(state.SweepHeader, startBin);
    PutU32(state.SweepHeader + 4, bins);
    PutU16(state.SweepHeader + 8, stride);
    PutI16(state.SweepHeader + 12, refLvl);
    state.SweepHeader[14] = flags;
}

class CFakePanel : public IPanelPainter {
public:
    void PaintPanel(QPainter& painter) override {
        ++Paints;
        painter.fillRect(QRect(0, 0, 240, 70), QColor(PanelColour));
    }
    bool AssistPageMode() const override { return AssistPage; }
    int MenuPage() const override { return Page; }

    QRgb PanelColour = qRgb(10, 20, 30);
    bool AssistPage = false;
    int Page = 1;
    int Paints = 0;
};

}  // namespace tq::test
