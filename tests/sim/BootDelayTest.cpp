// The bring-up against a simulated board that needs time after the line
// opens before it answers: command 1 goes out at once and is repeated, never
// more than once a repeat interval, until one is answered; a board slower
// than the first rate's window is found at the fallback rate.
#include <gtest/gtest.h>

#include <atomic>
#include <chrono>

#include "link/DispatchSink.h"
#include "link/LinkSession.h"
#include "link/SerialLine.h"
#include "tests/sim/LinkedBoard.h"

namespace tq::test {
namespace {

using namespace std::chrono_literals;
using Clock = std::chrono::steady_clock;

struct CBootCase {
    double BootDelayS;
    int AnsweredAt;  // bit/s
};

TEST(BootDelay, TheRepeatedProbeFindsABoardThatIsStillStarting) {
    constexpr CBootCase cases[] = {{0.0, LINE_RATE_FAST},
                                   {0.5, LINE_RATE_FAST},
                                   {1.9, LINE_RATE_FAST},
                                   {3.0, LINE_RATE_FALLBACK}};
    const CBringUpTiming timing;  // the program's own
    for (const CBootCase& c : cases) {
        SCOPED_TRACE(testing::Message() << "boot delay " << c.BootDelayS << " s");
        sim::CBoardConfig config;
        config.BootDelayS = c.BootDelayS;
        const auto board = StartedBoard(config);
        auto state = MakeState();
        CDispatchSink sink(*state);
        CRecordingMessageBox messages;
        CLinkSession session(*state, sink, messages, board->DevicePath(), timing);
        std::atomic<int64_t> endedAfterMs{-1};
        std::atomic<int> rangesAtEnd{-1};
        const auto start = Clock::now();
        session.StartBringUp([&] {
            {
                CStateLockGuard hold(state->SweepLock);
                rangesAtEnd.store(state->CoverageRanges());
            }
            endedAfterMs.store(
                std::chrono::duration_cast<std::chrono::milliseconds>(Clock::now() - start)
                    .count());
        });
        const bool sweeping = WaitForState(
            *state, [&] { return state->SweepComplete == 1 && state->StartupChain.Completed == 1; },
            20s);
        session.Stop();
        board->Stop();
        ASSERT_TRUE(sweeping);

        EXPECT_GT(rangesAtEnd.load(), 0) << "the bring-up ends with the ranges in";
        EXPECT_EQ(session.StatusText(),
                  board->DevicePath() + ", " + std::to_string(c.AnsweredAt) + " bit/s");
        // At most one request a repeat interval at each of the rates tried.
        const int64_t took = endedAfterMs.load();
        const uint64_t allowed = uint64_t(took / timing.Repeat.count()) + 2;
        EXPECT_GE(session.FirmwareRequests(), 1u);
        EXPECT_LE(session.FirmwareRequests(), allowed) << "in " << took << " ms";
        const uint64_t unheard = board->Snapshot().Counters.BytesWhileBooting;
        EXPECT_EQ(unheard > 0, c.BootDelayS > 0.0) << unheard << " bytes while booting";
        if (c.BootDelayS == 0.0) {
            // A wide margin over the few milliseconds of a ready board.
            EXPECT_LT(took, 500) << "a ready board's ranges without a fixed pause";
        }
        EXPECT_TRUE(messages.Messages().empty());
    }
}

}  // namespace
}  // namespace tq::test
