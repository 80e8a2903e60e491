// The changed region handed to the window: every changed pixel inside it,
// bands of rows kept apart, and the shown frame equal to the new one after.
#include "display/FrameDiff.h"

#include <gtest/gtest.h>

#include <QPainter>
#include <vector>

namespace tq {
namespace {

TEST(FrameDiff, RegionCoversEveryChangeAndNoMore) {
    struct CCase {
        const char* What;
        std::vector<QRect> Changes;
        std::vector<QRect> Expected;  // the region's rectangles
    };
    const std::vector<CCase> cases = {
        {"nothing", {}, {}},
        {"one pixel", {QRect(7, 9, 1, 1)}, {QRect(7, 9, 1, 1)}},
        {"first and last column of a row",
         {QRect(0, 5, 1, 1), QRect(239, 5, 1, 1)},
         {QRect(0, 5, 240, 1)}},
        {"two bands of rows",
         {QRect(20, 30, 5, 10), QRect(100, 200, 40, 12)},
         {QRect(20, 30, 5, 10), QRect(100, 200, 40, 12)}},
        {"touching rows make one band",
         {QRect(10, 10, 2, 2), QRect(50, 12, 2, 2)},
         {QRect(10, 10, 42, 4)}},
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
    const std::vector<QImage> before = {QImage(), QImage(100, 100, QImage::Format_RGB32),
                                        frame.convertToFormat(QImage::Format_ARGB32)};
    for (QImage shown : before) {
        EXPECT_EQ(TakeChangedRegion(frame, shown), QRegion(frame.rect()));
        EXPECT_EQ(shown, frame);
        EXPECT_EQ(shown.format(), QImage::Format_RGB32);
    }
}

}  // namespace
}  // namespace tq
