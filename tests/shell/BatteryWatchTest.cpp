// The battery-low watch: a ping per low second, the shutdown on the fifth
// consecutive one, and only once for both views.
#include <gtest/gtest.h>

#include "shell/BatteryWatch.h"
#include "tests/support/RecordingMessageBox.h"
#include "tests/support/StateFactory.h"
#include "touch/TouchTestSupport.h"

namespace tq {
namespace {

// Keeps the names of the shutdown hooks in the order they ran, so a test can check order and
// repeats together.
struct CShutdownRecord {
    std::vector<std::string> Steps;
    CShutdownSteps Hooks() {
        // The hooks capture this record, so it must outlive the shutdown that holds them; the
        // tests declare it first for that reason.
        return {[this] { Steps.push_back("log"); }, [this] { Steps.push_back("line"); },
                [this] { Steps.push_back("frame"); }};
    }
};

void SetBatteryLow(CAnalyzerState& state, bool low) {
    // The 0x01 bit is set either way, so the battery flag is the only thing that changes between
    // ticks.
    state.SweepHeader[14] = low ? (0x01 | BOARD_FLAG_BATTERY_LOW) : 0x01;
}

TEST(BatteryWatch, ShutsDownOnTheFifthConsecutiveLowSecond) {
    struct CCase {
        const char* Bits;  // one character per tick: 1 low, 0 good
        int ShutdownTick;  // 1-based; 0 for none
        int Pings;
    };
    // In "1111011111" the 0 at tick 5 breaks the run, so counting restarts and the fifth low
    // second in a row is tick 10, with nine pings. In "11111111" the pings go on after the
    // shutdown at tick 5, which gives eight.
    constexpr CCase cases[] = {
        {"11111", 5, 5},       {"1111", 0, 4},       {"111101111", 0, 8},
        {"1111011111", 10, 9}, {"0000000000", 0, 0}, {"11111111", 5, 8},
    };
    for (const CCase& c : cases) {
        SCOPED_TRACE(c.Bits);
        auto state = test::MakeState();
        test::CCountingSoundSink sound;
        test::CRecordingMessageBox messages;
        CShutdownRecord record;
        CBatteryShutdown shutdown(*state, messages, record.Hooks());
        CBatteryWatch watch(*state, sound, shutdown);
        int shutdownTick = 0;
        for (int tick = 1; c.Bits[tick - 1] != '\0'; ++tick) {
            SetBatteryLow(*state, c.Bits[tick - 1] == '1');
            watch.Tick();
            if (shutdownTick == 0 && shutdown.Begun()) shutdownTick = tick;
        }
        EXPECT_EQ(shutdownTick, c.ShutdownTick);
        EXPECT_EQ(sound.Cues.size(), size_t(c.Pings));
        for (const std::string& cue : sound.Cues) EXPECT_EQ(cue, SOUND_PING);
        if (c.ShutdownTick != 0) {
            // No "log" step is expected because Logging is not set here; the next test sets it and
            // expects that step first.
            EXPECT_EQ(record.Steps, (std::vector<std::string>{"line", "frame"}));
            EXPECT_EQ(messages.Messages(), std::vector<std::string>{MSG_BATTERY_LOW});
        } else {
            EXPECT_TRUE(record.Steps.empty());
        }
    }
}

TEST(BatteryWatch, BothViewsReachingFiveShutDownOnce) {
    auto state = test::MakeState();
    test::CCountingSoundSink sound;
    test::CRecordingMessageBox messages;
    CShutdownRecord record;
    CBatteryShutdown shutdown(*state, messages, record.Hooks());
    CBatteryWatch start(*state, sound, shutdown), main(*state, sound, shutdown);
    state->Logging = 1;
    SetBatteryLow(*state, true);
    // Both watches reach five in the last pass, so the second one meets a shutdown that has
    // already begun. The pings are not shared: two watches times five ticks give ten.
    for (int tick = 0; tick < 5; ++tick) {
        start.Tick();
        main.Tick();
    }
    EXPECT_EQ(record.Steps, (std::vector<std::string>{"log", "line", "frame"}));
    EXPECT_EQ(messages.Messages().size(), 1u);
    EXPECT_EQ(state->Logging, 0);
    EXPECT_EQ(sound.Cues.size(), 10u);
}

}  // namespace
}  // namespace tq
