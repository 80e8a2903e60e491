// The program's bring-up against the simulated board: the pause after the
// probe ends once the bands are in, and a board that loses or spoils one
// frame in ten still ends up sweeping, whatever the seed, with its identity
// and bands.
#include <gtest/gtest.h>

#include <atomic>
#include <cstring>

#include "link/DispatchSink.h"
#include "link/LinkSession.h"
#include "link/SerialLine.h"
#include "support/WaitUntil.h"
#include "tests/sim/LinkedBoard.h"

namespace tq::test {
namespace {

using namespace std::chrono_literals;

// Runs a real CLinkSession against a CBoardRunner on its device path, with a dispatch sink that
// turns frames into changes of the shared state. Bring-up goes on in the background while the test
// waits for the state or the session's phase to show the outcome. The session is stopped before
// the board, so that it does not lose its partner while still at work, and the state is read under
// SweepLock.
struct CFaultCase {
    const char* What;
    double DropReplies;
    double BadCheck;
};

void BringUpOverSeeds(const CFaultCase& c) {
    for (uint64_t seed = 1; seed <= 10; ++seed) {
        SCOPED_TRACE(testing::Message() << c.What << ", seed " << seed);
        sim::CBoardConfig config;
        config.Seed = seed;
        config.Faults.DropReplyRate = c.DropReplies;
        config.Faults.SpoilRate = c.BadCheck;
        const auto board = StartedBoard(config);
        auto state = MakeState();
        CDispatchSink sink(*state);
        CRecordingMessageBox messages;
        CLinkSession session(*state, sink, messages, board->DevicePath(), {700ms, 300ms, 1000ms});
        session.StartBringUp({});
        const bool sweeping = WaitForState(
            *state,
            [&] {
                return state->SweepComplete == 1 && state->StartupChain.Completed == 1 &&
                       state->CoverageCount > 0;
            },
            20s);
        session.Stop();
        board->Stop();
        EXPECT_TRUE(sweeping);
        CStateLockGuard hold(state->SweepLock);
        EXPECT_EQ(state->FirmwareReplied, 1);
        EXPECT_STREQ(state->SerialNumber, config.Model->Serial);
        EXPECT_EQ(state->AcqMode, 1);
        EXPECT_TRUE(messages.Messages().empty());
    }
}

TEST(BringUpFaults, ThePauseAfterTheProbeEndsOnceTheBandsAreIn) {
    sim::CBoardRunner board(sim::CBoardConfig{});
    std::string error;
    ASSERT_TRUE(board.Open(error)) << error;
    board.Start();
    auto state = MakeState();
    CDispatchSink sink(*state);
    CRecordingMessageBox messages;
    CLinkSession session(*state, sink, messages, board.DevicePath(), {1500ms, 1000ms, 1000ms});
    const auto start = std::chrono::steady_clock::now();
    std::atomic<int16_t> rangesAtEnd{-1};
    session.StartBringUp([&] {
        CStateLockGuard hold(state->SweepLock);
        rangesAtEnd.store(state->CoverageCount);
    });
    ASSERT_TRUE(test::WaitUntil([&] { return session.Phase() == EBringUpPhase::Ended; }, 60s))
        << "the bring-up never ended";
    const auto took = std::chrono::steady_clock::now() - start;
    session.Stop();
    board.Stop();
    // Command 1 goes out at once, and the wait for the chain ends with the
    // band table: far less than the first pause's length.
    EXPECT_LT(took, 1500ms) << "no fixed pause before command 1, none after the bands";
    EXPECT_EQ(rangesAtEnd.load(), 3);
}

TEST(BringUpFaults, LostRepliesOverTenSeedsAllReachSweeping) {
    // Each of these two tests sets the other fault to 0, so a failure points to one kind of loss.
    BringUpOverSeeds({"one reply in ten lost", 0.1, 0.0});
}

TEST(BringUpFaults, SpoiledFramesOverTenSeedsAllReachSweeping) {
    BringUpOverSeeds({"one frame in ten with a wrong check byte", 0.0, 0.1});
}

}  // namespace
}  // namespace tq::test
