// The changed region handed to the window: every changed pixel inside it,
// bands of rows and columns kept apart, and the shown frame equal to the new
// one after.
#include "display/FrameDiff.h"

#include <gtest/gtest.h>

#include <QPainter>
#include <vector>

namespace tq {
namespace {

// Checks TakeChangedRegion, which compares a new frame with the shown one, returns where they
// differ and brings the shown one up to date. Each test prepares a shown image, makes a frame that
// differs in a known way, and checks both the returned region and what became of the shown image.
// The last test passes a touched region as well, which limits both the comparison and the update.
TEST(FrameDiff, RegionCoversEveryChangeAndNoMore) {
    struct CCase {
        const char* What;
        std::vector<QRect> Changes;
        std::vector<QRect> Expected;  // the region's rectangles
    };
    // In the peak case only column 20 changes above row 50, yet x 16 to 31 is expected there: the
    // line on row 50 changes that whole stretch, and the stretch is reported as one rectangle from
    // row 10 down. QRegion then splits it at row 50 and joins the lower part with x 0 to 15.
    const std::vector<CCase> cases = {
        {"nothing", {}, {}},
        {"one pixel", {QRect(7, 9, 1, 1)}, {QRect(7, 9, 1, 1)}},
        {"first and last column of a row: apart",
         {QRect(0, 5, 1, 1), QRect(239, 5, 1, 1)},
         {QRect(0, 5, 1, 1), QRect(239, 5, 1, 1)}},
        {"two bands of rows",
         {QRect(20, 30, 5, 10), QRect(100, 200, 40, 12)},
         {QRect(20, 30, 5, 10), QRect(100, 200, 40, 12)}},
        {"touching rows in one column make one band",
         {QRect(1, 10, 2, 2), QRect(13, 12, 2, 2)},
         {QRect(1, 10, 14, 4)}},
        {"a peak on a trace: each column as tall as its own changes",
         {QRect(0, 50, 32, 1), QRect(20, 10, 1, 40)},
         {QRect(16, 10, 16, 40), QRect(0, 50, 32, 1)}},
        {"last row", {QRect(3, 267, 4, 1)}, {QRect(3, 267, 4, 1)}},
    };
    for (const CCase& c : cases) {
        SCOPED_TRACE(c.What);
        QImage shown(240, 268, QImage::Format_RGB32);
        shown.fill(Qt::black);
        QImage frame = shown.copy();
        QPainter painter(&frame);
        for (const QRect& r : c.Changes) painter.fillRect(r, Qt::green);
        painter.end();
        const QRegion region = TakeChangedRegion(frame, shown);
        // QRegion lists its rectangles from top to bottom, then left to right, so Expected must be
        // in that order.
        EXPECT_EQ(std::vector<QRect>(region.begin(), region.end()), c.Expected);
        EXPECT_EQ(shown, frame);
        EXPECT_TRUE(TakeChangedRegion(frame, shown).isEmpty()) << "nothing left to show";
    }
}

TEST(FrameDiff, AFrameOfAnotherSizeOrFormatIsShownWhole) {
    const QImage frame = [] {
        QImage image(240, 268, QImage::Format_RGB32);
        image.fill(Qt::blue);
        return image;
    }();
    // The last image has the same size and the same blue pixels, so only its format can call for
    // the whole frame.
    const std::vector<QImage> before = {QImage(), QImage(100, 100, QImage::Format_RGB32),
                                        frame.convertToFormat(QImage::Format_ARGB32)};
    // Taken by value, because the call overwrites it.
    for (QImage shown : before) {
        EXPECT_EQ(TakeChangedRegion(frame, shown), QRegion(frame.rect()));
        EXPECT_EQ(shown, frame);
        EXPECT_EQ(shown.format(), QImage::Format_RGB32);
    }
}

// Only where the pass drew is compared: view rectangles, mapped to the
// frame's pixels by its ratio; the region comes back in those pixels.
TEST(FrameDiff, OnlyTheTouchedRegionIsComparedAtTheFramesRatio) {
    struct CCase {
        qreal Ratio;
        QRect Touched;     // view coordinates
        QRect Change;      // frame pixels
        QRegion Expected;  // frame pixels
    };
    // At ratio 2 the touched square covers pixels 40 to 59, so a change at x 58 and 59 counts and
    // one from x 60 does not. At 1.5 it covers 30 to 44, and the change sits on the last column
    // inside.
    const CCase cases[] = {
        {1.0, QRect(20, 20, 10, 10), QRect(25, 25, 2, 2), QRect(25, 25, 2, 2)},
        {1.0, QRect(20, 20, 10, 10), QRect(100, 25, 2, 2), QRegion()},
        {2.0, QRect(20, 20, 10, 10), QRect(58, 40, 2, 3), QRect(58, 40, 2, 3)},
        {2.0, QRect(20, 20, 10, 10), QRect(60, 40, 2, 3), QRegion()},  // view column 30
        {1.5, QRect(20, 20, 10, 10), QRect(44, 30, 1, 1), QRect(44, 30, 1, 1)},
    };
    for (const CCase& c : cases) {
        SCOPED_TRACE(::testing::Message() << c.Ratio << " " << c.Change.x());
        QImage shown(qRound(240 * c.Ratio), qRound(268 * c.Ratio), QImage::Format_RGB32);
        // Set before the copy, so that frame carries the same ratio.
        shown.setDevicePixelRatio(c.Ratio);
        shown.fill(Qt::black);
        QImage frame = shown.copy();
        // setPixel takes raw pixels; a QPainter would scale the coordinates by the ratio. QRect's
        // bottom and right are inclusive, hence <=.
        for (int y = c.Change.top(); y <= c.Change.bottom(); ++y) {
            for (int x = c.Change.left(); x <= c.Change.right(); ++x)
                frame.setPixel(x, y, qRgb(0, 255, 0));
        }
        EXPECT_EQ(TakeChangedRegion(frame, shown, QRegion(c.Touched)), c.Expected);
        // A change outside the touched region must stay unshown, so the images still differ
        // exactly when the expected region is empty.
        EXPECT_EQ(shown == frame, !c.Expected.isEmpty()) << "the rest is left as it was";
    }
}

}  // namespace
}  // namespace tq
