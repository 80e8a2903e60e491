// The snapshot's capture: the main view's finished frame as it is, without
// another paint pass; any other view painted afresh at its own size.
#include <gtest/gtest.h>

#include <QPainter>
#include <QWidget>

#include "shell/ViewCapture.h"
#include "touch/TouchTestSupport.h"

namespace tq {
namespace {

class CPaintCountingView : public QWidget {
public:
    CPaintCountingView() { setFixedSize(240, 268); }
    int Paints = 0;

protected:
    void paintEvent(QPaintEvent*) override {
        ++Paints;
        QPainter(this).fillRect(rect(), QColor(0, 200, 0));
    }
};

TEST(ViewCapture, FrameAsShownOrTheViewPainted) {
    test::EnsureGuiApp();
    CPaintCountingView view;
    QImage composed(240, 268, QImage::Format_RGB32);
    composed.fill(qRgb(200, 0, 0));

    const QImage fromFrame = CaptureView(&view, &composed);
    EXPECT_EQ(view.Paints, 0);
    EXPECT_EQ(fromFrame.size(), QSize(240, 268));
    EXPECT_EQ(test::Pixel(fromFrame, 10, 267), qRgb(200, 0, 0));

    const QImage painted = CaptureView(&view, nullptr);
    EXPECT_EQ(view.Paints, 1);
    EXPECT_EQ(painted.size(), QSize(240, 268));
    EXPECT_EQ(test::Pixel(painted, 239, 0), qRgb(0, 200, 0));

    // A frame drawn at the window's ratio of 2 is taken too, at the view's size.
    QImage sharp(480, 536, QImage::Format_RGB32);
    sharp.setDevicePixelRatio(2.0);
    sharp.fill(qRgb(0, 0, 200));
    const QImage fromSharp = CaptureView(&view, &sharp);
    EXPECT_EQ(view.Paints, 1);
    EXPECT_EQ(fromSharp.size(), QSize(240, 268));
    EXPECT_EQ(fromSharp.devicePixelRatio(), 1.0);
    EXPECT_EQ(test::Pixel(fromSharp, 120, 130), qRgb(0, 0, 200));

    // A frame not yet composed (empty) falls back to painting the view.
    const QImage none;
    const QImage early = CaptureView(&view, &none);
    EXPECT_EQ(early.size(), QSize(240, 268));
    EXPECT_TRUE(CaptureView(nullptr, nullptr).isNull());
}

}  // namespace
}  // namespace tq
