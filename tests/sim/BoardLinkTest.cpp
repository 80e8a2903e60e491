// The analyzer's link against the simulated board over a pseudo-terminal:
// bring-up, band tables, sweeps, plan and reference-level changes, triggered
// mode, the 38400 bit/s fallback and the line pacing.
#include <gtest/gtest.h>

#include <thread>

#include "sim/BoardEngine.h"
#include "support/WaitUntil.h"
#include "tests/sim/LinkedBoard.h"

namespace tq::test {
namespace {

using namespace std::chrono_literals;
using sim::CBoardConfig;

// True when the frames from `from` on hold one complete, valid sweep of
// `points` points in segments of the given type.
bool HasCompleteSweep(const std::vector<CBoardFrame>& frames, uint8_t type, uint32_t points,
                      size_t from = 0) {
    // The point at which the next segment must start for the sweep to be unbroken. It grows with
    // each segment that fits and goes back to 0 at a gap.
    uint32_t next = 0;
    // A `from` equal to the list's size leaves the loop empty and gives false, so a wait that
    // counts from a frame not yet received simply goes on.
    for (size_t k = from; k < frames.size(); ++k) {
        // Other types and spoiled frames are passed over without a reset. A reply between two
        // segments does no harm, and a spoiled segment shows up as a gap at the next good one.
        if (frames[k].Type != type || !frames[k].Valid()) continue;
        const CSegmentHeader h = ReadSegmentHeader(frames[k]);
        if (h.Points != points) continue;
        // Turns the bin distance into a number of points: with stride 2, bin 98800 in a sweep from
        // 98000 is point 400.
        const uint32_t index = (h.SegmentBin - h.StartBin) / h.Stride;
        // At a gap the count starts over. A segment at point 0 opens a new sweep and is used at
        // once, and one further in is skipped. If the segments come as 200, 0, 200 for 400 points,
        // the first is skipped and the other two complete the sweep.
        if (index != next) {
            next = 0;
            if (index != 0) continue;
        }
        next = index + h.SegmentPoints;
        if (next == points) return true;
    }
    return false;
}

TEST(BoardLink, BringsUpAndStreamsCompleteValidSweeps) {
    CLinkedBoard rig(CBoardConfig{});
    ASSERT_TRUE(rig.Opened);
    EXPECT_TRUE(rig.BringUp());
    EXPECT_TRUE(
        rig.Sink.WaitFor([](const auto& frames) { return HasCompleteSweep(frames, 6, 400); }, 3s));

    const std::vector<CBoardFrame> frames = rig.Sink.Frames();
    // Guards the indexing of the first four frames below.
    ASSERT_GE(frames.size(), 4u);
    // The four replies come ahead of every segment, because the board stays silent until it gets
    // the acquisition command, which is the last of the four.
    const uint8_t order[] = {1, 2, 8, 3};
    for (size_t k = 0; k < 4; ++k) EXPECT_EQ(frames[k].Type, order[k]);
    EXPECT_STREQ(reinterpret_cast<const char*>(frames[0].Body.data()), "3.15");
    EXPECT_STREQ(reinterpret_cast<const char*>(frames[1].Body.data()), "TQ4B0391");
    for (const CBoardFrame& f : frames) EXPECT_TRUE(f.Valid());
    EXPECT_EQ(rig.Sink.InvalidFrames(), 0u);
    EXPECT_TRUE(rig.Messages.Messages().empty());
}

TEST(BoardLink, ReportsTheBandTableOfEachModel) {
    struct CCase {
        const char* Model;
        std::vector<std::pair<uint32_t, uint32_t>> Bands;
    };
    const std::vector<CCase> cases = {
        {"2400", {{48000, 49000}, {49000, 50000}}},
        {"dual", {{48000, 49000}, {49000, 50000}, {103000, 118000}}},
        {"all",
         {{18048, 18560}, {48000, 49000}, {49000, 50000}, {98000, 103000}, {103000, 118000}}},
    };
    for (const CCase& c : cases) {
        SCOPED_TRACE(c.Model);
        CBoardConfig config;
        config.Model = sim::FindBoardModel(c.Model);
        CLinkedBoard rig(config);
        ASSERT_TRUE(rig.Opened);
        ASSERT_EQ(RequestBands(*rig.State), 1);
        const std::vector<CBoardFrame> frames = rig.Sink.Frames();
        const size_t at = FindFrame(frames, 8);
        ASSERT_LT(at, frames.size());
        const std::vector<uint8_t> table = frames[at].Payload();
        // One count byte and eight bytes for each band: three bands make 25 bytes. The board sends
        // its bands unmerged, so the touching 2.4 GHz halves are two entries here.
        ASSERT_EQ(table.size(), 1 + 8 * c.Bands.size());
        EXPECT_EQ(table[0], c.Bands.size());
        for (size_t k = 0; k < c.Bands.size(); ++k) {
            // Entry k has its start at 1 + 8k and its stop four bytes later, so the third band is
            // read at 17 and 21.
            EXPECT_EQ(GetU32(&table[1 + 8 * k]), c.Bands[k].first);
            EXPECT_EQ(GetU32(&table[5 + 8 * k]), c.Bands[k].second);
        }
    }
}

TEST(BoardLink, SweepRequestAndReferenceLevelChangeWhatTheHeadersReport) {
    CLinkedBoard rig(CBoardConfig{});
    ASSERT_TRUE(rig.Opened);
    ASSERT_TRUE(rig.BringUp());
    ASSERT_EQ(rig.SendPlan(49000, 2000, 1, 1600), 1);
    ASSERT_EQ(SendRefLevel(*rig.State, -55), 1);
    // The search begins at reply 7, so a sweep of the same plan that was sent with the old level
    // cannot end the wait.
    ASSERT_TRUE(rig.Sink.WaitFor(
        [](const auto& frames) { return HasCompleteSweep(frames, 6, 2000, FindFrame(frames, 7)); },
        5s));

    // After reply 4 every segment follows the new plan; after reply 7 every
    // segment reports the new reference level.
    const std::vector<CBoardFrame> frames = rig.Sink.Frames();
    const size_t reply4 = FindFrame(frames, 4);
    const size_t reply7 = FindFrame(frames, 7);
    // Besides the order, this shows that reply 4 was found, since the loop below starts just after
    // it.
    ASSERT_LT(reply4, reply7);
    size_t checked = 0;
    for (size_t k = reply4 + 1; k < frames.size(); ++k) {
        if (frames[k].Type != 6) continue;
        const CSegmentHeader h = ReadSegmentHeader(frames[k]);
        EXPECT_EQ(h.StartBin, 49000u);
        EXPECT_EQ(h.Points, 2000u);
        EXPECT_EQ(h.Stride, 1);
        EXPECT_EQ(h.Samples, 1600);
        // The plan was sent first, so segments may lie between the two replies. They have the new
        // plan but still the default level of -40.
        EXPECT_EQ(h.RefLevel, k > reply7 ? -55 : -40);
        ++checked;
    }
    // One sweep of 2000 points takes ten segments of 200, so the loop must have checked at least
    // that many.
    EXPECT_GE(checked, 10u);
}

TEST(BoardLink, TriggeredModeDeliversType10Segments) {
    CLinkedBoard rig(CBoardConfig{});
    ASSERT_TRUE(rig.Opened);
    ASSERT_TRUE(rig.BringUp());
    ASSERT_EQ(SetAcqMode(*rig.State, 2), 1);
    ASSERT_EQ(rig.SendPlan(48540, 400, 1, 1600), 1);  // 2427-2447 MHz, Wi-Fi channel 6
    // SendTrigger is given only the state, so level and delay must be set there before the call.
    rig.State->TriggerLevel = -60;
    rig.State->TriggerDelayUs = 0.1;
    ASSERT_EQ(SendTrigger(*rig.State), 1);
    ASSERT_TRUE(rig.Sink.WaitFor(
        [](const auto& frames) { return HasCompleteSweep(frames, 10, 400, FindFrame(frames, 9)); },
        3s));
    const std::vector<CBoardFrame> frames = rig.Sink.Frames();
    const size_t from = FindFrame(frames, 9);
    // No command follows the trigger, so after reply 9 there can be only triggered segments, and a
    // single one of type 6 fails the test.
    for (size_t k = from + 1; k < frames.size(); ++k) {
        ASSERT_EQ(frames[k].Type, 10);
        const CSegmentHeader h = ReadSegmentHeader(frames[k]);
        EXPECT_EQ(static_cast<int16_t>(h.TriggerLevelWord), -60);
        // The delay of 0.1 set above arrives as 8, so the word counts 80 to the microsecond.
        EXPECT_EQ(h.TriggerDelayWord, 8);
        EXPECT_EQ(h.StartBin, 48540u);
    }
}

TEST(BoardLink, BoardThatOnlyAnswersAt38400IsFoundAfterTheFallback) {
    CBoardConfig config;
    config.OnlyRate = 38400;
    CLinkedBoard rig(config, true, 300ms);
    ASSERT_TRUE(rig.Opened);
    // The board does not hear this request at the first rate, so the call gives 0 when its wait
    // runs out.
    EXPECT_EQ(RequestFirmware(*rig.State), 0);
    // The receiver is suspended before the line closes and resumed only once it is open again, so
    // it does not read from a closed line.
    rig.Receiver.Suspend();
    rig.Line->CloseLine();
    ASSERT_TRUE(rig.Line->OpenLine(LINE_RATE_FALLBACK));
    rig.Receiver.Resume();
    // The board reads the new rate back from the line within a few milliseconds.
    std::this_thread::sleep_for(100ms);
    EXPECT_EQ(RequestFirmware(*rig.State), 1);
    EXPECT_EQ(rig.Board.Snapshot().LineRate, 38400);
}

TEST(BoardLink, PacesItselfAtTheRateTheAnalyzerSet) {
    for (int rate : {LINE_RATE_FAST, LINE_RATE_FALLBACK}) {
        SCOPED_TRACE(rate);
        CLinkedBoard rig(CBoardConfig{}, false);
        ASSERT_TRUE(rig.Opened);
        if (rate != LINE_RATE_FAST) {
            rig.Receiver.Suspend();
            rig.Line->CloseLine();
            ASSERT_TRUE(rig.Line->OpenLine(rate));
            rig.Receiver.Resume();
        }
        ASSERT_TRUE(rig.BringUp());
        // The first snapshot is taken after bring-up, so only steady sweeping is measured and not
        // the pauses between requests and replies.
        const sim::CBoardSnapshot before = rig.Board.Snapshot();
        std::this_thread::sleep_for(1s);
        const sim::CBoardSnapshot after = rig.Board.Snapshot();
        // Divides by the board's own uptime and not by the nominal second, since the sleep may
        // last longer than asked.
        const double perSecond =
            (after.BytesWritten - before.BytesWritten) / (after.UptimeS - before.UptimeS);
        // A byte takes ten bits on the line, so 38400 bit/s carries 3840 bytes a second. The board
        // may send at most 4032 there, and the check below wants at least 2304.
        EXPECT_LE(perSecond, rate / 10.0 * 1.05);
        EXPECT_GE(perSecond, rate / 10.0 * 0.6);
    }
}

// A streaming sweep wakes the receiver thread about once a segment, not for
// each burst the line delivers, and no frame is lost or spoiled for it, also
// when the segments of a sweep differ in length.
TEST(BoardLink, StreamingWakesTheReceiverAboutOnceASegment) {
    struct CCase {
        int Rate;
        uint32_t Points;  // 400: two equal segments; 450: a long and a short one
    };
    for (const CCase c :
         {CCase{LINE_RATE_FAST, 400}, CCase{LINE_RATE_FAST, 450}, CCase{LINE_RATE_FALLBACK, 400}}) {
        SCOPED_TRACE(testing::Message() << c.Rate << " bit/s, " << c.Points << " points");
        CLinkedBoard rig(CBoardConfig{}, false);
        ASSERT_TRUE(rig.Opened);
        if (c.Rate != LINE_RATE_FAST) {
            rig.Receiver.Suspend();
            rig.Line->CloseLine();
            ASSERT_TRUE(rig.Line->OpenLine(c.Rate));
            rig.Receiver.Resume();
        }
        ASSERT_TRUE(rig.BringUp());
        ASSERT_EQ(rig.SendPlan(48000, c.Points, 1, 1600), 1);
        // From the second segment of the new plan on, over a count of
        // segments rather than a stretch of time, so a loaded machine only
        // makes the test take longer.
        ASSERT_TRUE(WaitUntil([&] { return rig.Receiver.FramesAssembled() >= 3; }, 30s));
        const uint64_t frames = rig.Receiver.FramesAssembled();
        const uint64_t wakeups = rig.Receiver.Wakeups();
        ASSERT_TRUE(
            WaitUntil([&] { return rig.Receiver.FramesAssembled() >= frames + 12; }, 60s, 20ms))
            << "the board's segments stopped coming";
        const uint64_t segments = rig.Receiver.FramesAssembled() - frames;
        const uint64_t woke = rig.Receiver.Wakeups() - wakeups;
        ASSERT_TRUE(rig.Board.Quiesce(5s));
        const uint64_t sent = rig.Board.Snapshot().FramesWritten;
        EXPECT_TRUE(WaitUntil([&] { return rig.Receiver.FramesAssembled() >= sent; }, 10s))
            << "every segment written is read";
        // A segment costs one timed sleep, and at most one more wait on the
        // line when its last bytes come late; waking for every few bytes
        // would cost many more.
        EXPECT_LE(woke, segments * 2 + 2);
        EXPECT_EQ(rig.Sink.InvalidFrames(), 0u);
    }
}

}  // namespace
}  // namespace tq::test
