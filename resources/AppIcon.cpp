/*
 * Paints the icon in layers, each over the last: a rounded case, a black screen inset by a tenth
 * on each side, a grid, and the trace on top. Every length is a fraction of the requested size, so
 * one routine serves all sizes, with limits only where small sizes would blur.
 */
#include "resources/AppIcon.h"

#include <QPainter>
#include <QPainterPath>
#include <array>

namespace tq {

namespace {

// The trace as fractions of the screen: noise floor, a wide burst and a
// narrow carrier, the picture an operator knows from the live spectrum.
constexpr std::array<std::array<double, 2>, 15> TRACE = {{{0.00, 0.82},
                                                          {0.10, 0.78},
                                                          {0.18, 0.80},
                                                          {0.24, 0.55},
                                                          {0.30, 0.38},
                                                          {0.38, 0.36},
                                                          {0.44, 0.52},
                                                          {0.50, 0.79},
                                                          {0.60, 0.77},
                                                          {0.66, 0.80},
                                                          {0.70, 0.20},
                                                          {0.74, 0.80},
                                                          {0.84, 0.76},
                                                          {0.92, 0.81},
                                                          {1.00, 0.78}}};

}  // namespace

QImage AppIcon(int size) {
    QImage image(size, size, QImage::Format_ARGB32_Premultiplied);
    // A new QImage holds undefined pixels; the corners outside the rounded case would show them.
    image.fill(Qt::transparent);
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing);

    const double s = size;
    const double corner = s * 0.16;
    painter.setPen(Qt::NoPen);
    painter.setBrush(QColor(0, 64, 64));
    painter.drawRoundedRect(QRectF(0, 0, s, s), corner, corner);

    // The screen inside the case, black with a faint grid.
    const QRectF screen(s * 0.1, s * 0.1, s * 0.8, s * 0.8);
    painter.setBrush(Qt::black);
    painter.drawRect(screen);
    // Sizes 16 and 24 go without the grid, whose lines would be a small fraction of a pixel wide
    // there.
    if (size >= 32) {
        painter.setPen(QPen(QColor(0, 96, 96), s / 128.0));
        // Three lines each way make four divisions; at size 64 the screen starts at 6.4 and is
        // 51.2 wide, so x is 19.2, 32 and 44.8.
        for (int i = 1; i < 4; ++i) {
            const double x = screen.left() + screen.width() * i / 4.0;
            const double y = screen.top() + screen.height() * i / 4.0;
            painter.drawLine(QPointF(x, screen.top()), QPointF(x, screen.bottom()));
            painter.drawLine(QPointF(screen.left(), y), QPointF(screen.right(), y));
        }
    }

    QPainterPath trace;
    for (size_t i = 0; i < TRACE.size(); ++i) {
        // Rows count downwards, so a small second fraction is a high level: at size 64 the peak
        // {0.70, 0.20} lands at (42.24, 16.64).
        const QPointF point(screen.left() + screen.width() * TRACE[i][0],
                            screen.top() + screen.height() * TRACE[i][1]);
        if (i == 0) {
            trace.moveTo(point);
        } else {
            trace.lineTo(point);
        }
    }
    // The trace runs to both edges of the screen, and without the clip its round caps would spill
    // onto the case.
    painter.setClipRect(screen);
    // With the black brush still set, drawPath would also fill the area the open trace encloses.
    painter.setBrush(Qt::NoBrush);
    // The width is 2 pixels at size 48 and stays at 1 for size 16, where s / 24 would be about
    // 0.67.
    painter.setPen(
        QPen(QColor(255, 255, 0), qMax(1.0, s / 24.0), Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    painter.drawPath(trace);
    return image;
}

}  // namespace tq
