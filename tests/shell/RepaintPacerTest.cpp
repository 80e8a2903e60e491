// The main view's repaint pacing: when a request paints at once, when it
// waits, and that a flood paints at the screen's rate and ends painted.
#include "shell/RepaintPacer.h"

#include <gtest/gtest.h>

#include <vector>

namespace tq {
namespace {

using namespace std::chrono_literals;
using EAction = CRepaintPacer::EAction;
using Clock = CRepaintPacer::Clock;

TEST(RepaintPacer, PaintsAtOnceOrOnceAtTheIntervalsEnd) {
    enum class EEvent { Request, Paint, Timer };
    struct CStep {
        EEvent Event;
        int AtMs;
        EAction Action = EAction::Pending;  // for requests
        int DelayMs = 0;                    // for a request that waits
    };
    const CStep steps[] = {
        {EEvent::Request, 0, EAction::PaintNow, 0},  // nothing painted yet
        {EEvent::Request, 1, EAction::PaintNow, 0},  // still nothing painted
        {EEvent::Paint, 2},
        {EEvent::Request, 6, EAction::PaintLater, 12},  // 16 ms after the paint
        {EEvent::Request, 9, EAction::Pending, 0},
        {EEvent::Request, 17, EAction::Pending, 0},
        {EEvent::Timer, 18},
        {EEvent::Paint, 18},
        {EEvent::Request, 34, EAction::PaintNow, 0},  // a whole interval later
        {EEvent::Paint, 34},
        {EEvent::Request, 35, EAction::PaintLater, 15},
        {EEvent::Paint, 40},  // a tap painted meanwhile
        {EEvent::Request, 41, EAction::Pending, 0},
        {EEvent::Timer, 50},
        {EEvent::Request, 51, EAction::PaintLater, 5},  // 16 ms after the tap's paint
    };
    CRepaintPacer pacer(16ms);
    const Clock::time_point start{};
    for (const CStep& step : steps) {
        SCOPED_TRACE(testing::Message() << "at " << step.AtMs << " ms");
        const Clock::time_point now = start + std::chrono::milliseconds(step.AtMs);
        switch (step.Event) {
            case EEvent::Paint:
                pacer.Painted(now);
                break;
            case EEvent::Timer:
                pacer.TimerFired();
                break;
            case EEvent::Request: {
                const CRepaintPacer::CDecision decision = pacer.Request(now);
                EXPECT_EQ(decision.Action, step.Action);
                if (step.Action == EAction::PaintLater) {
                    EXPECT_EQ(decision.Delay, std::chrono::milliseconds(step.DelayMs));
                }
                break;
            }
        }
    }
}

// A request every millisecond for a second, the view painting as told: at
// most one paint per interval, and the last request is painted.
TEST(RepaintPacer, AFloodPaintsAtTheScreensRateAndEndsPainted) {
    CRepaintPacer pacer(SCREEN_FRAME_INTERVAL);
    const Clock::time_point start{};
    std::vector<Clock::time_point> paints;
    bool armed = false;
    Clock::time_point timerAt;
    const auto paint = [&](Clock::time_point at) {
        pacer.Painted(at);
        paints.push_back(at);
    };
    Clock::time_point lastRequest;
    for (auto t = start; t < start + 1s; t += 1ms) {
        if (armed && timerAt <= t) {
            pacer.TimerFired();
            paint(timerAt);
            armed = false;
        }
        lastRequest = t;
        const CRepaintPacer::CDecision decision = pacer.Request(t);
        if (decision.Action == EAction::PaintNow) paint(t);
        if (decision.Action == EAction::PaintLater) {
            armed = true;
            timerAt = t + decision.Delay;
        }
    }
    ASSERT_TRUE(armed);
    paint(timerAt);
    EXPECT_LE(paints.size(), 61u);
    EXPECT_GE(paints.size(), 55u);
    for (size_t i = 1; i < paints.size(); ++i) {
        EXPECT_GE(paints[i] - paints[i - 1], SCREEN_FRAME_INTERVAL) << i;
    }
    EXPECT_GE(paints.back(), lastRequest);
}

}  // namespace
}  // namespace tq
