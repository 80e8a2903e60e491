// The board's protocol engine on a made-up clock: replies, sweep segments and
// their headers, triggered mode, the line-rate gate and the injected faults.
#include <gtest/gtest.h>

#include <string>

#include "sim/BoardEngine.h"
#include "tests/sim/SimFrames.h"

namespace tq::sim {
namespace {

using test::CBoardFrame;
using test::CommandBytes;
using test::PlanBytes;
using test::ReadSegmentHeader;

// Feeds commands to a CBoardEngine and pulls its frames back out, with no thread, port or real
// clock. Command() frames a payload and hands it to the engine, while Frames() and Next() fetch
// what the engine has to send, both at the time in NowS. Time stands still until a test changes
// NowS. Replies come out ahead of sweep segments, so the tests take the expected replies off first
// and then read segments.
class CEngineDriver {
public:
    explicit CEngineDriver(CBoardConfig config = {}) : Engine(config) {}

    // The reply is not returned here. It waits in the engine until Next() or Frames() fetches it,
    // and a test that forgets it will read it in place of a segment.
    void Command(uint8_t type, const std::vector<uint8_t>& payload = {}) {
        const std::vector<uint8_t> bytes = CommandBytes(type, payload);
        Engine.Receive(bytes.data(), static_cast<int>(bytes.size()), NowS);
    }
    // Up to `count` frames, all at the current time.
    std::vector<CBoardFrame> Frames(int count) {
        std::vector<uint8_t> out;
        // The body is empty because NextFrame does the work in the condition: it appends one frame
        // to `out`, or returns false when there is nothing to send. Fewer than `count` frames can
        // therefore come back.
        for (int k = 0; k < count && Engine.NextFrame(NowS, out); ++k) {
        }
        // The raw bytes are kept as well, junk between frames included, so that a test can compare
        // whole runs or split the full history again.
        Bytes.insert(Bytes.end(), out.begin(), out.end());
        return test::SplitFrames(out);
    }
    CBoardFrame Next() {
        std::vector<CBoardFrame> frames = Frames(1);
        EXPECT_EQ(frames.size(), 1u);
        // With no frame the failure is already recorded, and an empty frame is returned so that
        // the test can go on without indexing an empty list.
        return frames.empty() ? CBoardFrame{} : frames[0];
    }
    void StartSweeping(uint8_t mode = ACQUISITION_NORMAL) {
        Command(BOARD_ACQUISITION, {mode});
        // Taking the reply off here makes the next frame a segment of the plan in force.
        EXPECT_EQ(Next().Type, BOARD_ACQUISITION);
    }

    CBoardEngine Engine;
    double NowS = 1.0;
    std::vector<uint8_t> Bytes;  // everything produced so far
};

std::vector<uint8_t> Text(const char* s) {
    std::string t(s);
    return {t.begin(), t.end() + 1};
}

TEST(BoardEngine, RepliesToEachCommandWithItsLayoutAndCheckByte) {
    // The band table is a count byte followed by a start and a stop bin of four bytes each, so
    // five bands make 1 + 5 x 8 = 41 bytes.
    std::vector<uint8_t> bands = {5};
    for (uint32_t v :
         {18048u, 18560u, 48000u, 49000u, 49000u, 50000u, 98000u, 103000u, 103000u, 118000u}) {
        uint8_t le[4];
        PutU32(le, v);
        bands.insert(bands.end(), le, le + 4);
    }
    struct CCase {
        uint8_t Type;
        std::vector<uint8_t> Payload;
        std::vector<uint8_t> Reply;
    };
    // The two text replies end in a zero byte, so "3.15" is five bytes of payload. Words go low
    // byte first: 0xD8 0xFF is 0xFFD8, or -40, and the trigger payload holds -60 and 8. The
    // commands that set something are answered with their own payload.
    const std::vector<CCase> cases = {
        {BOARD_FIRMWARE, {}, Text("3.15")},
        {BOARD_SERIAL, {}, Text("TQ4B0391")},
        {BOARD_BANDS, {}, bands},
        {BOARD_ACQUISITION, {2}, {2}},
        {BOARD_SWEEP_REQUEST, PlanBytes(49000, 2000, 1, 1600), PlanBytes(49000, 2000, 1, 1600)},
        {BOARD_REF_LEVEL, {0xD8, 0xFF}, {0xD8, 0xFF}},
        {BOARD_TRIGGER, {0xC4, 0xFF, 0x08, 0x00}, {0xC4, 0xFF, 0x08, 0x00}},
    };
    for (const CCase& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.Type));
        // Each case gets a fresh board, so that the acquisition started in one case cannot put
        // segments ahead of the reply in another.
        CEngineDriver board;
        board.Command(c.Type, c.Payload);
        const CBoardFrame reply = board.Next();
        EXPECT_EQ(reply.Type, c.Type);
        EXPECT_TRUE(reply.Valid());
        EXPECT_EQ(reply.Payload(), c.Reply);
    }
}

TEST(BoardEngine, IgnoresMalformedAndUnknownCommands) {
    auto raw = [](std::vector<uint8_t> bytes) { return bytes; };
    // A frame opens with 0x11 0x12 and closes with 0x11 0x13. The byte before the closing pair is
    // the check place, which holds 0x00 in a command. Each input breaks one rule of the framing or
    // of a command's payload.
    const std::vector<std::vector<uint8_t>> inputs = {
        CommandBytes(5),                            // no such command
        CommandBytes(BOARD_FIRMWARE, {0x01}),       // payload where none belongs
        raw({0x11, 0x12, 0x01, 0x01, 0x11, 0x13}),  // check place not 0x00
        raw({0x11, 0x12, 0x01, 0x11, 0x13}),        // nothing in the check place
        CommandBytes(BOARD_ACQUISITION, {0}),       // no such mode
        CommandBytes(BOARD_ACQUISITION, {3}),
        CommandBytes(BOARD_SWEEP_REQUEST, std::vector<uint8_t>(11, 1)),     // short
        CommandBytes(BOARD_SWEEP_REQUEST, PlanBytes(48000, 400, 0, 1600)),  // stride 0
        CommandBytes(BOARD_SWEEP_REQUEST, PlanBytes(48000, 0, 1, 1600)),    // no points
        CommandBytes(BOARD_SWEEP_REQUEST, PlanBytes(48000, 400, 1, 1000)),  // unknown samples
        CommandBytes(BOARD_REF_LEVEL, {0xD8}),
        CommandBytes(BOARD_TRIGGER, {1, 2, 3}),
        raw({0x11, 0x12, 0x01, 0x11, 0x11, 0x13}),  // broken marker: never a frame
    };
    for (size_t k = 0; k < inputs.size(); ++k) {
        SCOPED_TRACE(k);
        CEngineDriver board;
        // The inputs carry their framing already, so they go straight to the engine and not
        // through Command(), which would frame them again.
        board.Engine.Receive(inputs[k].data(), static_cast<int>(inputs[k].size()), 1.0);
        EXPECT_TRUE(board.Frames(5).empty());
        EXPECT_EQ(board.Engine.Counters().Commands, 0u);
        // A refused command must leave the plan at its defaults, even where part of its payload
        // was good, as with stride 0.
        EXPECT_EQ(board.Engine.Plan(), CSweepPlan{});
        // The board still answers what follows.
        board.Command(BOARD_FIRMWARE);
        // This fails if bad input leaves the parser stuck inside a frame, which the broken marker
        // in the last input could do.
        EXPECT_EQ(board.Next().Type, BOARD_FIRMWARE);
    }
}

TEST(BoardEngine, SilentUntilAcquisitionStarts) {
    CEngineDriver board;
    board.Command(BOARD_FIRMWARE);
    // Ten frames are asked for and one comes, so the reply is all the board has to send.
    EXPECT_EQ(board.Frames(10).size(), 1u);
    // Moving the clock on by 29 seconds shows that time alone starts no sweep.
    board.NowS = 30.0;
    EXPECT_TRUE(board.Frames(10).empty());
}

TEST(BoardEngine, SplitsSweepsIntoSegmentsWithTheHeaderOfThePlan) {
    struct CCase {
        uint32_t Start, Points;
        uint16_t Stride, Samples;
        std::vector<uint16_t> Segments;
    };
    // A segment holds up to 200 points and the last one takes the rest, so 450 points split into
    // 200, 200 and 50.
    const std::vector<CCase> cases = {
        {48000, 400, 1, 1600, {200, 200}},
        {48000, 200, 10, 80, {200}},
        {98000, 450, 2, 267, {200, 200, 50}},
        {18048, 1, 1, 800, {1}},
    };
    for (const CCase& c : cases) {
        SCOPED_TRACE(c.Points);
        CEngineDriver board;
        board.StartSweeping();
        board.Command(BOARD_SWEEP_REQUEST, PlanBytes(c.Start, c.Points, c.Stride, c.Samples));
        EXPECT_EQ(board.Next().Type, BOARD_SWEEP_REQUEST);
        const std::vector<CBoardFrame> frames = board.Frames(static_cast<int>(c.Segments.size()));
        ASSERT_EQ(frames.size(), c.Segments.size());
        // Counts the points in the segments before this one. The stride turns it into a bin: the
        // third segment of the 450-point plan starts at 98000 + 400 x 2 = 98800.
        uint32_t point = 0;
        for (size_t k = 0; k < frames.size(); ++k) {
            const auto h = ReadSegmentHeader(frames[k]);
            EXPECT_EQ(frames[k].Type, BOARD_SWEEP_SEGMENT);
            EXPECT_TRUE(frames[k].Valid());
            EXPECT_EQ(h.StartBin, c.Start);
            EXPECT_EQ(h.Points, c.Points);
            EXPECT_EQ(h.Stride, c.Stride);
            EXPECT_EQ(h.Samples, c.Samples);
            EXPECT_EQ(h.RefLevel, DEFAULT_REF_LEVEL);
            EXPECT_EQ(h.SegmentBin, c.Start + point * c.Stride);
            EXPECT_EQ(h.SegmentPoints, c.Segments[k]);
            // The body is 21 bytes of header, two bytes for each point and the check byte, so 422
            // bytes for 200 points and 122 for 50.
            EXPECT_EQ(frames[k].Body.size(), 21u + 2u * c.Segments[k] + 1u);
            for (int j = 0; j < h.SegmentPoints; ++j) {
                const double level = test::SegmentLevelDbm(frames[k], j);
                EXPECT_GE(level, -125.0);
                EXPECT_LE(level, DEFAULT_REF_LEVEL);
            }
            point += c.Segments[k];
        }
        // The sweep is counted once its last segment is out, not when the next one begins.
        EXPECT_EQ(board.Engine.Counters().Sweeps, 1u);
        // The next sweep starts over at the plan's first bin.
        EXPECT_EQ(ReadSegmentHeader(board.Next()).SegmentBin, c.Start);
    }
}

TEST(BoardEngine, ANewPlanIsRepliedToAndRestartsTheSweep) {
    CEngineDriver board;
    board.StartSweeping();
    EXPECT_EQ(ReadSegmentHeader(board.Next()).SegmentPoints, 200);  // first half of 400
    // The plan arrives with the old sweep half sent. The other 200 points must not follow, because
    // a segment of the old plan after the reply would be read against the new one.
    board.Command(BOARD_SWEEP_REQUEST, PlanBytes(49000, 2000, 1, 1600));
    EXPECT_EQ(board.Next().Type, BOARD_SWEEP_REQUEST);
    const auto h = ReadSegmentHeader(board.Next());
    EXPECT_EQ(h.StartBin, 49000u);
    EXPECT_EQ(h.Points, 2000u);
    EXPECT_EQ(h.SegmentBin, 49000u);
}

TEST(BoardEngine, ReportsTheReferenceLevelAndClipsAtIt) {
    CEngineDriver board;
    board.StartSweeping();
    // 1 MHz resolution: the noise floor alone is near -106 dBm.
    board.Command(BOARD_SWEEP_REQUEST, PlanBytes(48000, 200, 10, 80));
    board.Next();
    // The low byte is -110 & 0xFF = 0x92 and the high byte is 0xFF, which together give 0xFF92, or
    // -110.
    board.Command(BOARD_REF_LEVEL, {static_cast<uint8_t>(-110 & 0xFF), 0xFF});
    EXPECT_EQ(board.Next().Type, BOARD_REF_LEVEL);
    const CBoardFrame clipped = board.Next();
    EXPECT_EQ(ReadSegmentHeader(clipped).RefLevel, -110);
    EXPECT_EQ(ReadSegmentHeader(clipped).Status & STATUS_CLIPPED, STATUS_CLIPPED);
    // The noise floor lies above -110 dBm, so the point is cut to exactly the reference level.
    EXPECT_EQ(test::SegmentLevelDbm(clipped, 0), -110.0);

    // The 900 MHz band holds nothing near -20 dBm.
    board.Command(BOARD_SWEEP_REQUEST, PlanBytes(18048, 512, 1, 1600));
    board.Command(BOARD_REF_LEVEL, {static_cast<uint8_t>(-20 & 0xFF), 0xFF});
    // Takes off the replies to the plan and to the level, so that the next frame is a segment made
    // under both.
    board.Frames(2);
    const auto h = ReadSegmentHeader(board.Next());
    EXPECT_EQ(h.RefLevel, -20);
    EXPECT_EQ(h.Status & STATUS_CLIPPED, 0);
}

TEST(BoardEngine, ReportsLowBatteryFromTheGivenTimeOn) {
    CBoardConfig config;
    config.LowBatteryAfterS = 5.0;
    CEngineDriver board(config);
    board.StartSweeping();
    EXPECT_EQ(ReadSegmentHeader(board.Next()).Status & STATUS_BATTERY_LOW, 0);
    // The limit is inclusive: the flag is clear at 1.0 s and set at exactly 5.0 s.
    board.NowS = 5.0;
    EXPECT_EQ(ReadSegmentHeader(board.Next()).Status & STATUS_BATTERY_LOW, STATUS_BATTERY_LOW);
}

TEST(BoardEngine, TriggeredModeSendsType10SweepsOnlyWhenTheChannelPowerPasses) {
    struct CCase {
        int16_t Level;
        bool Fires;
    };
    // Channel 6 at -40 dBm bursts often; nothing in the air reaches +10 dBm.
    for (const CCase c : {CCase{-60, true}, CCase{10, false}}) {
        SCOPED_TRACE(c.Level);
        CEngineDriver board;
        board.Command(BOARD_ACQUISITION, {ACQUISITION_TRIGGERED});
        board.Command(BOARD_SWEEP_REQUEST, PlanBytes(48540, 400, 1, 1600));  // 2427-2447 MHz
        // The trigger payload is a signed level followed by a delay word, two bytes each.
        uint8_t trigger[4];
        PutI16(trigger, c.Level);
        PutU16(trigger + 2, 8);
        // The braces hold two pointers, so the vector is built from the range between them, the
        // four bytes of `trigger`.
        board.Command(BOARD_TRIGGER, {trigger, trigger + 4});
        EXPECT_EQ(board.Frames(3).size(), 3u);  // the three replies

        std::vector<CBoardFrame> segments;
        // The air changes with time and one instant may be quiet, so the clock goes through 200 ms
        // in steps of 1 ms to meet a burst.
        for (int ms = 0; ms < 200; ++ms) {
            board.NowS = 1.0 + ms * 0.001;
            for (const CBoardFrame& f : board.Frames(4)) segments.push_back(f);
        }
        EXPECT_EQ(!segments.empty(), c.Fires);
        for (const CBoardFrame& f : segments) {
            ASSERT_EQ(f.Type, BOARD_TRIGGERED_SEGMENT);
            EXPECT_TRUE(f.Valid());
            const auto h = ReadSegmentHeader(f);
            EXPECT_EQ(h.StartBin, 48540u);
            EXPECT_EQ(h.Points, 400u);
            // The header field is an unsigned word with the bits of a signed level: -60 is stored
            // as 65476 and the cast brings it back.
            EXPECT_EQ(static_cast<int16_t>(h.TriggerLevelWord), c.Level);
            EXPECT_EQ(h.TriggerDelayWord, 8);
            EXPECT_EQ(h.RefLevel, DEFAULT_REF_LEVEL);
            // This header is four bytes longer than that of a normal segment, for the trigger
            // level and delay words: 25 + 400 + 1 = 426 bytes for 200 points.
            EXPECT_EQ(f.Body.size(), 25u + 2u * h.SegmentPoints + 1u);
        }
        if (c.Fires) {
            // Once a sweep has fired, its second half follows even if the burst is over, so the
            // count is even.
            EXPECT_EQ(segments.size() % 2, 0u);  // whole sweeps of two segments
        }
    }
}

TEST(BoardEngine, SameSeedSameBytesOtherSeedOtherAir) {
    auto run = [](uint64_t seed) {
        CBoardConfig config;
        config.Seed = seed;
        CEngineDriver board(config);
        board.StartSweeping();
        board.Command(BOARD_SWEEP_REQUEST, PlanBytes(48000, 2000, 1, 1600));
        for (int k = 0; k < 50; ++k) {
            // Fifty steps of 13 ms cover 0.65 s, so the comparison takes in air that changes over
            // time and not just one moment.
            board.NowS += 0.013;
            board.Frames(1);
        }
        return board.Bytes;
    };
    // Two separate engines must agree byte for byte, so the simulated air may depend on nothing
    // but the seed, the commands and the given times.
    EXPECT_EQ(run(7), run(7));
    EXPECT_NE(run(7), run(8));
}

TEST(BoardEngine, UnderstandsOnlyAtTheRateItWasGiven) {
    CBoardConfig config;
    config.OnlyRate = 38400;
    CEngineDriver board(config);
    board.Engine.SetLineRate(115200);
    board.Command(BOARD_FIRMWARE);
    EXPECT_TRUE(board.Frames(5).empty());
    // Bytes sent at the wrong rate are counted but not read as a command, which is why the command
    // is sent again after the rate changes.
    EXPECT_GT(board.Engine.Counters().BytesUnheard, 0u);
    board.Engine.SetLineRate(38400);
    board.Command(BOARD_FIRMWARE);
    EXPECT_EQ(board.Next().Type, BOARD_FIRMWARE);
}

TEST(BoardEngine, InjectedFaultsAreCountedAndSpareTheOtherFrames) {
    CBoardConfig config;
    config.Faults.SpoilRate = 0.3;
    config.Faults.JunkRate = 0.5;
    CEngineDriver board(config);
    // The reply to this command can be spoiled too. StartSweeping looks only at its type, so the
    // test goes on either way.
    board.StartSweeping();
    board.Frames(500);
    // The whole history is split, not just the last batch, because the engine's counters also
    // include the reply taken off by StartSweeping.
    const std::vector<CBoardFrame> frames = test::SplitFrames(board.Bytes);
    const CBoardCounters& c = board.Engine.Counters();
    ASSERT_EQ(frames.size(), c.Frames);  // junk never costs a frame
    uint64_t bad = 0;
    for (const CBoardFrame& f : frames) bad += f.Valid() ? 0 : 1;
    EXPECT_EQ(bad, c.SpoiledFrames);
    // About 0.3 x 501 = 150 bad frames are expected, and the bounds leave room for chance on both
    // sides.
    EXPECT_GT(bad, 100u);
    EXPECT_LT(bad, 200u);
    EXPECT_GT(c.JunkBytes, 0u);
}

TEST(BoardEngine, DroppedRepliesStillTakeEffect) {
    CBoardConfig config;
    config.Faults.DropReplyRate = 1.0;
    CEngineDriver board(config);
    board.Command(BOARD_ACQUISITION, {ACQUISITION_NORMAL});
    board.Command(BOARD_REF_LEVEL, {0xCE, 0xFF});
    // Both replies are dropped, so the first frame out is a segment. It shows that both commands
    // were carried out: the board sweeps, and 0xCE 0xFF is the level -50.
    const CBoardFrame first = board.Next();
    EXPECT_EQ(first.Type, BOARD_SWEEP_SEGMENT);
    EXPECT_EQ(ReadSegmentHeader(first).RefLevel, -50);
    EXPECT_EQ(board.Engine.Counters().DroppedReplies, 2u);
}

}  // namespace
}  // namespace tq::sim
