// The link against a board that sends as fast as the line takes it: every
// frame the board sends is assembled and handed on, none lost; with injected
// faults every spoiled frame is caught and counted and every good one arrives.
#include <gtest/gtest.h>

#include <thread>

#include "support/WaitUntil.h"
#include "tests/sim/LinkedBoard.h"

namespace tq::test {
namespace {

using namespace std::chrono_literals;

struct CFloodResult {
    sim::CBoardSnapshot Board;
    uint64_t Valid = 0;
    uint64_t Invalid = 0;
    uint64_t Assembled = 0;
};

// Floods until the board has sent at least `segments` sweep segments and
// `spoiled` spoiled frames, however long the machine takes for it.
CFloodResult Flood(const sim::CBoardConfig& config, uint64_t segments, uint64_t spoiled = 0) {
    CLinkedBoard rig(config, false);
    CFloodResult result;
    EXPECT_TRUE(rig.Opened);
    if (!rig.Opened) return result;
    // Bring-up without the reply waits: some replies may be spoiled on purpose.
    for (uint8_t type : {1, 2, 8}) rig.State->SendCommand(type, nullptr, 0);
    SetAcqMode(*rig.State, 1);
    EXPECT_TRUE(WaitUntil(
        [&] {
            const sim::CBoardCounters sent = rig.Board.Snapshot().Counters;
            return sent.Segments >= segments && sent.SpoiledFrames >= spoiled;
        },
        60s, 20ms))
        << "the board never sent " << segments << " segments";
    EXPECT_TRUE(rig.Board.Quiesce(5s));
    result.Board = rig.Board.Snapshot();
    EXPECT_TRUE(rig.Sink.WaitForCount(result.Board.FramesWritten, 10s));
    std::this_thread::sleep_for(50ms);  // nothing more may come
    result.Valid = rig.Sink.ValidFrames();
    result.Invalid = rig.Sink.InvalidFrames();
    result.Assembled = rig.Receiver.FramesAssembled();
    return result;
}

TEST(BoardFlood, EveryFrameSentIsDispatched) {
    sim::CBoardConfig config;
    config.Paced = false;
    const CFloodResult r = Flood(config, 1001);
    EXPECT_GT(r.Board.Counters.Segments, 1000u);
    EXPECT_EQ(r.Board.FramesWritten, r.Board.Counters.Frames);
    EXPECT_EQ(r.Valid, r.Board.FramesWritten);
    EXPECT_EQ(r.Invalid, 0u);
    EXPECT_EQ(r.Assembled, r.Board.FramesWritten);
}

TEST(BoardFlood, SpoiledFramesAreDroppedAndCountedAndNothingElseIsLost) {
    sim::CBoardConfig config;
    config.Paced = false;
    config.Seed = 21;
    config.Faults.SpoilRate = 0.1;
    config.Faults.JunkRate = 0.3;
    const CFloodResult r = Flood(config, 500, 51);
    const uint64_t spoiled = r.Board.Counters.SpoiledFrames;
    EXPECT_GT(spoiled, 50u);
    EXPECT_GT(r.Board.Counters.JunkBytes, 0u);
    EXPECT_EQ(r.Invalid, spoiled);
    EXPECT_EQ(r.Valid, r.Board.FramesWritten - spoiled);
    EXPECT_EQ(r.Assembled, r.Board.FramesWritten);
}

}  // namespace
}  // namespace tq::test
