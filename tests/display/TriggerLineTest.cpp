// The trigger line: the armed and triggered states as they are, except that
// "-- Triggered --" stays for half a second after the last triggered
// segment, so short triggered sweeps do not flicker.
#include "display/TriggerLine.h"

#include <gtest/gtest.h>

#include <string>

#include "engine/AnalyzerState.h"
#include "engine/TriggerStates.h"
#include "support/StateFactory.h"

namespace tq {
namespace {

using namespace std::chrono_literals;

TEST(TriggerLine, TriggeredIsHeldHalfASecondAfterTheLastTriggeredSegment) {
    auto state = test::MakeState();
    CTriggerLine::Clock::time_point now{};
    CTriggerLine line([&] { return now; });
    auto pass = [&](std::chrono::milliseconds later) {
        now += later;
        const char* text = line.Text(*state);
        return std::string(text != nullptr ? text : "");
    };
    // One triggered segment: the sweep in progress, or the one that ends it.
    auto segment = [&](int16_t after) {
        state->TriggerState = after;
        ++state->TriggeredSegments;
    };

    state->TriggerState = TRIGGER_NORMAL;
    EXPECT_EQ(pass(0ms), "");
    state->TriggerState = TRIGGER_ARMED;  // GO
    EXPECT_EQ(pass(10ms), TRIGGER_WAITING_TEXT);

    // Short sweeps of two segments, 20 ms apart: triggered throughout, though
    // every second segment leaves the state armed.
    for (int k = 0; k < 20; ++k) {
        SCOPED_TRACE(k);
        segment(k % 2 == 0 ? TRIGGER_SWEEPING : TRIGGER_ARMED);
        EXPECT_EQ(pass(20ms), TRIGGER_TRIGGERED_TEXT);
    }
    // A sweep of one segment, which ends as it starts, is seen too.
    EXPECT_EQ(pass(600ms), TRIGGER_WAITING_TEXT);
    segment(TRIGGER_ARMED);
    EXPECT_EQ(pass(1ms), TRIGGER_TRIGGERED_TEXT);

    // Passes with no new segment keep it until half a second has passed.
    EXPECT_EQ(pass(499ms), TRIGGER_TRIGGERED_TEXT);
    EXPECT_EQ(pass(1ms), TRIGGER_WAITING_TEXT);
    EXPECT_EQ(pass(5000ms), TRIGGER_WAITING_TEXT);

    // While a sweep is in progress the state itself says triggered.
    state->TriggerState = TRIGGER_SWEEPING;
    EXPECT_EQ(pass(5000ms), TRIGGER_TRIGGERED_TEXT);

    // STOP ends the hold: a measurement started at once begins waiting.
    segment(TRIGGER_ARMED);
    EXPECT_EQ(pass(1ms), TRIGGER_TRIGGERED_TEXT);
    state->TriggerState = TRIGGER_NORMAL;
    EXPECT_EQ(pass(1ms), "");
    state->TriggerState = TRIGGER_ARMED;
    EXPECT_EQ(pass(1ms), TRIGGER_WAITING_TEXT);
}

}  // namespace
}  // namespace tq
