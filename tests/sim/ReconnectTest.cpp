// The link session when the board goes away: the simulated board on a fixed
// link path is stopped mid-sweep and started again, and the analyzer shows
// the loss, opens the line again and sends the operator's plan.
#include <gtest/gtest.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <memory>
#include <string>

#include "engine/Commands.h"
#include "link/DispatchSink.h"
#include "link/LinkSession.h"
#include "link/SerialLine.h"
#include "tests/sim/LinkedBoard.h"

namespace tq::test {
namespace {

using namespace std::chrono_literals;
using Clock = std::chrono::steady_clock;

// The process id keeps test processes running side by side apart, and the clock's tick count keeps
// the rigs within one process apart. Only the name is made here; the board creates the link.
std::string TempLinkPath() {
    return "/tmp/tq-reconnect-" + std::to_string(::getpid()) + "-" +
           std::to_string(Clock::now().time_since_epoch().count());
}

// Calling this again with the same link puts a new board at the path the session was given, so a
// restart looks like the same device returning. The new board starts from a default configuration
// and knows nothing of an earlier plan.
std::unique_ptr<sim::CBoardRunner> StartBoard(const std::string& link) {
    sim::CBoardConfig config;
    config.LinkPath = link;
    config.Quiet = true;
    return StartedBoard(config);
}

// Member order matters: the board is up before the session gets its path, and State, Sink and
// Messages, which the session uses, are built before it and destroyed after it. Tests may reset or
// replace Board while the session runs.
struct CRig {
    explicit CRig(const std::string& link)
        : Board(StartBoard(link)),
          State(MakeState()),
          Sink(*State),
          Session(*State, Sink, Messages, link, {50ms, 1000ms, 1000ms}) {
        Session.StartBringUp({});
    }
    // A test may already have stopped the session itself, so Stop has to bear a second call.
    ~CRig() { Session.Stop(); }

    std::unique_ptr<sim::CBoardRunner> Board;
    std::unique_ptr<CAnalyzerState> State;
    CDispatchSink Sink;
    CRecordingMessageBox Messages;
    CLinkSession Session;
};

// Each mode gets a fresh rig. The plan is sent once, before the loss; after the board's return the
// test sends nothing, so whatever the new board then holds was sent by the session.
TEST(Reconnect, TheOperatorsPlanComesBackWithTheBoard) {
    struct CCase {
        const char* What;
        uint8_t Mode;
    };
    for (const CCase c :
         {CCase{"normal sweeping", ACQ_NORMAL}, CCase{"triggered", ACQ_TRIGGERED}}) {
        SCOPED_TRACE(c.What);
        const std::string link = TempLinkPath();
        CRig rig(link);
        CAnalyzerState& s = *rig.State;
        ASSERT_TRUE(WaitForState(
            s, [&] { return s.SweepComplete == 1; }, 10s));

        // The operator's own plan, not the factory one.
        const std::vector<uint8_t> plan = PlanBytes(50000, 200, 2, 800);
        {
            // The session's threads use the same state, so the operator's settings go in together
            // under the lock.
            CStateLockGuard hold(s.SweepLock);
            s.StartScreenDone = 1;
            std::copy(plan.begin(), plan.end(), s.SweepRequest);
            s.SetRefLvl = -30;
            s.TriggerLevel = -60;
        }
        EXPECT_EQ(s.SendCommand(CMD_SWEEP, plan.data(), static_cast<int>(plan.size())), 1);
        EXPECT_EQ(SendRefLevel(s, -30), 1);
        if (c.Mode == ACQ_TRIGGERED) {
            CStateLockGuard hold(s.SweepLock);
            SetAcqMode(s, ACQ_TRIGGERED);
            SendTrigger(s);
        }
        // The loss must come after the plan has reached the sweep, otherwise the test would cut
        // off a board still on its first plan.
        ASSERT_TRUE(WaitForState(
            s, [&] { return s.StartBin() == 50000; }, 20s));

        // Board is null from here until the new one is assigned, so nothing may use it in between.
        rig.Board.reset();  // the board goes away mid-sweep
        ASSERT_TRUE(WaitForState(
            s, [&] { return s.LinkLost == 1; }, 10s))
            << "the loss is noticed";
        EXPECT_TRUE(s.RedrawFlags.StatusLine);
        std::this_thread::sleep_for(1500ms);
        {
            // Clears what the old board's last sweep left, so the later wait for start bin 50000
            // needs a header received after the return.
            CStateLockGuard hold(s.SweepLock);
            std::fill(std::begin(s.SweepHeader), std::end(s.SweepHeader), 0);
        }

        rig.Board = StartBoard(link);
        const auto back = Clock::now();
        // WaitForState runs this with SweepLock held. It needs both sides to agree: the state says
        // the link is back, and the board's own snapshot shows the plan, level and mode.
        const auto restored = [&] {
            const sim::CBoardSnapshot now = rig.Board->Snapshot();
            return s.LinkLost == 0 && now.Plan == sim::CSweepPlan{50000, 200, 2, 800} &&
                   now.RefLevel == -30 && now.AcqMode == c.Mode;
        };
        ASSERT_TRUE(WaitForState(s, restored, 20s));
        // Only normal mode must also deliver a new sweep; for the triggered case the board's
        // snapshot is the whole proof.
        if (c.Mode == ACQ_NORMAL) {
            ASSERT_TRUE(WaitForState(
                s, [&] { return s.StartBin() == 50000 && s.Stride() == 2 && s.RefLvl() == -30; },
                5s));
        }
        const auto took = Clock::now() - back;
        std::printf("[ reconnect ] %s: from the board's return to its plan swept: %lld ms\n",
                    c.What,
                    static_cast<long long>(
                        std::chrono::duration_cast<std::chrono::milliseconds>(took).count()));
        // The waits above allow 20 s and 5 s, so a slow but successful return fails here and not
        // there. The 1500 ms absence is not counted.
        EXPECT_LT(took, 2500ms) << "the picture is back within about two seconds";
        const sim::CBoardSnapshot now = rig.Board->Snapshot();
        // The counters belong to the new board, so this counts only probes sent since its return.
        EXPECT_EQ(now.Counters.CommandsByType[CMD_FIRMWARE], 1u) << "no start-up pauses, one probe";
        EXPECT_TRUE(rig.Messages.Messages().empty()) << "attempts are silent";
        CStateLockGuard hold(s.SweepLock);
        EXPECT_EQ(s.AcqMode, c.Mode);
    }
}

TEST(Reconnect, ADeviceThatNeverComesBackLeavesTheReceiverThreadAsleep) {
    const std::string link = TempLinkPath();
    CRig rig(link);
    CAnalyzerState& s = *rig.State;
    ASSERT_TRUE(WaitForState(
        s, [&] { return s.SweepComplete == 1; }, 10s));
    rig.Board.reset();
    ASSERT_TRUE(WaitForState(
        s, [&] { return s.LinkLost == 1; }, 10s));
    // Both baselines are read after the loss is noticed, so the work of noticing it is not
    // counted. A retry every second would add two attempts in the 2.5 s that follow.
    const uint64_t attempts = rig.Session.ReconnectAttempts();
    const uint64_t wakeups = rig.Session.Receiver().Wakeups();
    std::this_thread::sleep_for(2500ms);
    // The device went with the board: only its return can bring the link
    // back, and the device watch waits for that without a timer.
    EXPECT_EQ(rig.Session.ReconnectAttempts() - attempts, 0u) << "no timed retries";
    EXPECT_LE(rig.Session.Receiver().Wakeups() - wakeups, 1u) << "the receiver thread sleeps";

    const auto before = Clock::now();
    rig.Session.Stop();
    // Well under the second a timed retry would take.
    EXPECT_LT(Clock::now() - before, 900ms) << "closing during a reconnect is immediate";
    EXPECT_TRUE(rig.Messages.Messages().empty());
}

}  // namespace
}  // namespace tq::test
