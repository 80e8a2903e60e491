// The connecting notice of the running program against a board that answers
// only at 38400 bit/s: it names the rate being tried, its bar advances
// through the fallback, and the board's ranges follow.
#include <gtest/gtest.h>

#include <QApplication>
#include <QImage>
#include <QPainter>
#include <QTemporaryDir>
#include <chrono>

#include "link/DispatchSink.h"
#include "link/SerialLine.h"
#include "persistence/FactorySettings.h"
#include "persistence/QtSettingsStore.h"
#include "persistence/SettingsGroups.h"
#include "shell/MainFrame.h"
#include "shell/StartScreenLayout.h"
#include "shell/StartScreenPainter.h"
#include "shell/TarnquillApp.h"
#include "shell/TarnquillView.h"
#include "sim/BoardRunner.h"
#include "tests/e2e/AnalyzerBoardHarness.h"
#include "tests/e2e/AnalyzerBoardRig.h"
#include "tests/support/StateFactory.h"
#include "touch/TouchTestSupport.h"

namespace tq {
namespace {

using namespace std::chrono_literals;
using test::PumpUntil;

QImage RateLine(const QImage& picture) { return picture.copy(CONNECTING_RATE_RECT.ToQRect()); }

// The rate line as the notice draws it for `rate`.
QImage ExpectedRateLine(int rate) {
    QImage picture(240, 268, QImage::Format_RGB32);
    QPainter painter(&picture);
    CStartScreenContent content;
    content.Connecting = true;
    content.LineRate = rate;
    PaintStartScreen(painter, content);
    painter.end();
    return RateLine(picture);
}

int BarFill(const QImage& picture) {
    const CScreenRect& bar = CONNECTING_BAR_INSIDE;
    int filled = 0;
    for (int x = bar.Left; x < bar.Right; ++x) {
        filled +=
            picture.pixel(x, bar.Top + bar.Height() / 2) == RECALL_BACKGROUND.ToQColor().rgb();
    }
    return filled;
}

TEST(ConnectingNotice, ShowsTheFallbackRateAndAdvances) {
    sim::CBoardConfig config;
    config.Quiet = true;
    config.OnlyRate = LINE_RATE_FALLBACK;
    test::CAnalyzerBoardRig rig(config);
    ASSERT_TRUE(rig.Start({800ms, 1000ms, 20ms}));
    test::CInterceptingState* state = rig.State.get();
    CTarnquillView* start = rig.StartView();
    ASSERT_NE(start, nullptr);

    const QImage fast = ExpectedRateLine(LINE_RATE_FAST);
    const QImage fallback = ExpectedRateLine(LINE_RATE_FALLBACK);
    ASSERT_NE(fast, fallback);
    // The picture as the view last rendered it by itself.
    EXPECT_TRUE(PumpUntil(
        *state, [&] { return RateLine(start->Picture()) == fast; }, 2s));
    ASSERT_TRUE(PumpUntil(
        *state, [&] { return RateLine(start->Picture()) == fallback; }, 3s));
    const int fillAtFallback = BarFill(start->Picture());
    EXPECT_GT(fillAtFallback, 0);
    EXPECT_TRUE(PumpUntil(
        *state,
        [&] {
            return RateLine(start->Picture()) == fallback &&
                   BarFill(start->Picture()) > fillAtFallback;
        },
        2s));

    // The board answered at the fallback rate: its ranges replace the notice.
    EXPECT_TRUE(PumpUntil(
        *state,
        [&] {
            return state->CoverageCount == 3 &&
                   test::CountColour(start->Picture(), RangeLineRect(0), qRgb(0, 0, 0)) > 50;
        },
        5s));
}

}  // namespace
}  // namespace tq
