// The simulated board against the analyzer's own dispatcher: the start-up
// chain runs by itself from reply 1, each model's band table merges into the
// expected coverage, and a flood loses nothing on the way to dispatch.
#include <gtest/gtest.h>

#include <cstring>
#include <thread>

#include "support/WaitUntil.h"
#include "tests/sim/LinkedBoard.h"

namespace tq::test {
namespace {

using namespace std::chrono_literals;

// Each test links a simulated board to the dispatcher, sends a single request and then compares
// what arrived with what the board was set up to send. Results are read from the analyzer's state
// under its SweepLock, or from the counters of the board, the receiver and the dispatcher. The
// waits have deadlines, so a stalled link fails a test instead of hanging it.
TEST(BoardDispatch, ReplyOneStartsTheChainAndSweepsAreIngested) {
    CLinkedBoard rig(sim::CBoardConfig{}, false, 1000ms, ELinkSink::Dispatcher);
    ASSERT_TRUE(rig.Opened);
    // Nothing else in this test sends a command, so a completed sweep shows that handling reply 1
    // led to the rest of the start-up.
    EXPECT_EQ(RequestFirmware(*rig.State), 1);
    CAnalyzerState& s = *rig.State;
    EXPECT_TRUE(WaitForState(
        s, [&] { return s.SweepComplete == 1; }, 5s));
    // The board is still streaming, so the fields are read under the lock. The guard is declared
    // after the rig and is therefore released before the rig is torn down.
    CStateLockGuard guard(s.SweepLock);
    EXPECT_STREQ(s.FirmwareVersion, "3.15");
    EXPECT_STREQ(s.SerialNumber, "TQ4B0391");
    EXPECT_EQ(s.AcqMode, 1);
    EXPECT_EQ(s.SweepBins, 400u);
    // At 50 kHz a bin, bin 48000 is 2400 MHz, and 400 bins make the 20 MHz span checked below.
    EXPECT_EQ(s.StartBin(), 48000u);
    EXPECT_EQ(s.RefLvl(), -40);
    EXPECT_DOUBLE_EQ(s.SpanMHz, 20.0);
    EXPECT_DOUBLE_EQ(s.RbwKHz, 50.0);
    for (int i = 0; i < 400; ++i) {
        ASSERT_GT(s.TraceRecord[0].Level[i], -125.0) << i;
        ASSERT_LE(s.TraceRecord[0].Level[i], -40.0) << i;
    }
}

TEST(BoardDispatch, BandTablesMergeIntoTheExpectedCoverage) {
    struct CCase {
        const char* Model;
        std::vector<std::pair<uint32_t, uint32_t>> Ranges;
        uint8_t Band900, Band2400, Band4900, Band5000;
    };
    // The 2.4 GHz halves always merge; so do the touching 4.9 and 5 GHz bands.
    const std::vector<CCase> cases = {
        {"2400", {{48000, 50000}}, 0, 1, 0, 0},
        {"dual", {{48000, 50000}, {103000, 118000}}, 0, 1, 0, 1},
        {"all", {{18048, 18560}, {48000, 50000}, {98000, 118000}}, 1, 1, 1, 1},
    };
    for (const CCase& c : cases) {
        SCOPED_TRACE(c.Model);
        sim::CBoardConfig config;
        config.Model = sim::FindBoardModel(c.Model);
        CLinkedBoard rig(config, false, 1000ms, ELinkSink::Dispatcher);
        ASSERT_TRUE(rig.Opened);
        // The coverage is read straight after this call, without a further wait, so the bands must
        // be in the state by the time it returns 1.
        ASSERT_EQ(RequestBands(*rig.State), 1);
        CAnalyzerState& s = *rig.State;
        CStateLockGuard guard(s.SweepLock);
        // Model "all" reports five bands that merge into three ranges. A wrong count ends the test
        // here, before the loop compares entries that were not filled in.
        ASSERT_EQ(s.CoverageCount, static_cast<int16_t>(c.Ranges.size()));
        for (size_t k = 0; k < c.Ranges.size(); ++k) {
            EXPECT_EQ(s.CoverageStart[k], c.Ranges[k].first);
            EXPECT_EQ(s.CoverageStop[k], c.Ranges[k].second);
        }
        // The flags stay per band even where ranges merge: for "all", the single range 98000 to
        // 118000 still sets both Band4900 and Band5000.
        EXPECT_EQ(s.Band900, c.Band900);
        EXPECT_EQ(s.Band2400, c.Band2400);
        EXPECT_EQ(s.Band4900, c.Band4900);
        EXPECT_EQ(s.Band5000, c.Band5000);
    }
}

TEST(BoardDispatch, FloodIsDispatchedWithoutLossAndSpoiledFramesAreRejected) {
    struct CCase {
        double SpoilRate;
        double JunkRate;
    };
    for (const CCase c : {CCase{0.0, 0.0}, CCase{0.05, 0.2}}) {
        SCOPED_TRACE(c.SpoilRate);
        sim::CBoardConfig config;
        config.Paced = false;
        config.Faults.SpoilRate = c.SpoilRate;
        config.Faults.JunkRate = c.JunkRate;
        config.Seed = 5;  // reply 1 of this seed arrives intact
        CLinkedBoard rig(config, false, 1000ms, ELinkSink::Dispatcher);
        ASSERT_TRUE(rig.Opened);
        RequestFirmware(*rig.State);
        ASSERT_TRUE(
            WaitUntil([&] { return rig.Board.Snapshot().Counters.Segments > 1000; }, 60s, 20ms))
            << "the board never sent 1000 segments";
        // The board has to stop sending before its totals are taken, or frames written after the
        // snapshot would upset the exact comparisons below.
        ASSERT_TRUE(rig.Board.Quiesce(5s));
        const sim::CBoardSnapshot sent = rig.Board.Snapshot();
        const uint64_t spoiled = sent.Counters.SpoiledFrames;
        EXPECT_GT(sent.Counters.Segments, 1000u);
        const auto arrived = [&] {
            // A frame ends up either dispatched or rejected, so only the sum can reach the number
            // written: of 1050 frames with 50 spoiled, 1000 are dispatched and 50 rejected.
            return rig.Dispatcher.FramesDispatched() + rig.Dispatcher.FramesRejected() >=
                   sent.FramesWritten;
        };
        EXPECT_TRUE(WaitForState(*rig.State, arrived, 10s));
        // The wait above ends as soon as the total is reached. This pause gives a surplus frame
        // time to show up in the counts.
        std::this_thread::sleep_for(50ms);
        EXPECT_EQ(rig.Dispatcher.FramesRejected(), spoiled);
        EXPECT_EQ(rig.Dispatcher.FramesDispatched(), sent.FramesWritten - spoiled);
        // Assembly comes before the check, so spoiled frames count here too, while injected junk
        // must not add any.
        EXPECT_EQ(rig.Receiver.FramesAssembled(), sent.FramesWritten);
    }
}

}  // namespace
}  // namespace tq::test
