/*
 * Draws the same random line twice, once with QPainter and once with RasterLine, and compares the
 * two images pixel for pixel. Both images are black before each trial, so a missing, extra or
 * shifted pixel shows as a difference.
 */
#include <gtest/gtest.h>

#include <QPainter>
#include <algorithm>
#include <random>

#include "DisplayFixture.h"
#include "display/LineRaster.h"

namespace tq {
namespace {

// Lines of every slope and length the plot can produce, both ways round,
// against the painter's own one-pixel lines.
TEST(LineRaster, PaintsThePixelsOfAPainterLine) {
    QPen pen(Qt::white);
    pen.setWidth(1);
    pen.setCapStyle(Qt::FlatCap);
    // The fixed seed repeats the same number sequence on each run.
    std::mt19937 random(23);
    std::uniform_int_distribution<int> column(0, 239);
    std::uniform_int_distribution<int> row(0, 267);
    std::uniform_int_distribution<int> near(-3, 3);
    QImage painted(240, 268, QImage::Format_RGB32);
    QImage rastered(240, 268, QImage::Format_RGB32);
    int mismatches = 0;
    for (int trial = 0; trial < 4000 && mismatches < 3; ++trial) {
        QPoint a(column(random), row(random));
        // Even trials join two arbitrary points. Odd trials stay within 3 columns and move 0, 20,
        // 40 or 60 rows, which gives steep, upright and short flat lines; the clamp keeps the end
        // inside the image.
        QPoint b = trial % 2 == 0 ? QPoint(column(random), row(random))
                                  : QPoint(std::clamp(a.x() + near(random), 0, 239),
                                           std::clamp(a.y() + near(random) * 20, 0, 267));
        if (a == b) continue;
        painted.fill(Qt::black);
        rastered.fill(Qt::black);
        {
            QPainter painter(&painted);
            painter.setPen(pen);
            painter.drawLine(a, b);
        }
        RasterLine(a, b, [&](int x, int y) { rastered.setPixel(x, y, qRgb(255, 255, 255)); });
        if (painted != rastered) {
            ++mismatches;
            ADD_FAILURE() << "line (" << a.x() << "," << a.y() << ") to (" << b.x() << "," << b.y()
                          << ")";
        }
    }
}

}  // namespace
}  // namespace tq
