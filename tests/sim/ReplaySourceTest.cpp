// A recording played as the board, driven with made-up times: the bring-up
// answered from the header, the segments at their recorded pace (or faster),
// plan commands answered without changing what is played, --from and --loop.
#include "sim/ReplaySource.h"

#include "sim/BoardEngine.h"

#include <gtest/gtest.h>

#include "support/LogBuilder.h"
#include "support/LogFiles.h"
#include "tests/sim/SimFrames.h"

namespace tq::sim {
namespace {

using test::CommandBytes;
using test::SplitFrames;

// Three seconds of four 101-byte segments each, a status record before the
// first and after each second, so the first segment of each second lies
// exactly one recorded second after that of the second before.
std::string WriteRecording(const test::CTempFolder& folder) {
    test::CLogBuilder log({3, 1, 26, 8, 0, 0}, "1.07", "RP000042");
    const std::vector<int16_t> levels(38, -1280);  // 21 + 76 + 1 + 3 = 101 bytes a record
    log.Status({3, 1, 26, 8, 0, 0});
    for (uint8_t second = 1; second <= 3; ++second) {
        for (uint32_t k = 0; k < 4; ++k) log.Segment(48000, 152, 1, 1600, 48000 + 38 * k, levels);
        log.Status({3, 1, 26, 8, 0, second});
    }
    const std::string path = folder.File("replay.qz");
    test::WriteBytes(path, log.Bytes);
    return path;
}

struct CReplay {
    explicit CReplay(CReplayOptions options) {
        options.Path = WriteRecording(Folder);
        Opened = Source.Open(options, Error);
    }
    std::vector<test::CBoardFrame> Send(uint8_t type, const std::vector<uint8_t>& payload,
                                        double nowS) {
        const std::vector<uint8_t> bytes = CommandBytes(type, payload);
        Source.Receive(bytes.data(), static_cast<int>(bytes.size()), nowS);
        return Drain(nowS);
    }
    std::vector<test::CBoardFrame> Drain(double nowS) {
        std::vector<uint8_t> out;
        while (Source.NextFrame(nowS, out)) {
        }
        return SplitFrames(out);
    }
    test::CTempFolder Folder;
    CReplaySource Source;
    std::string Error;
    bool Opened = false;
};

TEST(ReplaySource, AnswersTheBringUpFromTheRecording) {
    CReplay replay({});
    ASSERT_TRUE(replay.Opened) << replay.Error;
    EXPECT_EQ(replay.Source.SegmentCount(), 12u);
    auto firmware = replay.Send(BOARD_FIRMWARE, {}, 0.0);
    ASSERT_EQ(firmware.size(), 1u);
    EXPECT_EQ(firmware[0].Payload(), (std::vector<uint8_t>{'1', '.', '0', '7', 0}));
    auto serial = replay.Send(BOARD_SERIAL, {}, 0.1);
    ASSERT_EQ(serial.size(), 1u);
    EXPECT_EQ(serial[0].Payload(),
              (std::vector<uint8_t>{'R', 'P', '0', '0', '0', '0', '4', '2', 0}));
    auto bands = replay.Send(BOARD_BANDS, {}, 0.2);
    ASSERT_EQ(bands.size(), 1u);
    EXPECT_TRUE(bands[0].Valid());
    const std::vector<uint8_t> table = bands[0].Payload();
    ASSERT_EQ(table.size(), 17u);
    EXPECT_EQ(table[0], 2);
    EXPECT_EQ(GetU32(&table[1]), 48000u);
    EXPECT_EQ(GetU32(&table[13]), 99800u);
    // Nothing plays before acquisition is asked for.
    EXPECT_TRUE(replay.Drain(100.0).empty());
}

TEST(ReplaySource, PlaysAtTheRecordedPaceOrFaster) {
    for (double speed : {1.0, 4.0}) {
        SCOPED_TRACE(speed);
        CReplay replay({"", speed, 0.0, false});
        ASSERT_TRUE(replay.Opened) << replay.Error;
        const double at = 50.0;
        auto started = replay.Send(BOARD_ACQUISITION, {1}, at);
        ASSERT_EQ(started.size(), 2u);  // the reply, then the first segment at once
        EXPECT_EQ(started[0].Type, BOARD_ACQUISITION);
        EXPECT_EQ(started[1].Type, BOARD_SWEEP_SEGMENT);
        // The segments of the second second start one recorded second later.
        const double second = 1.0 / speed;
        size_t sent = 1;
        sent += replay.Drain(at + second * 0.99).size();
        EXPECT_LT(sent, 5u);
        sent += replay.Drain(at + second * 1.01).size();
        EXPECT_GE(sent, 5u);
        sent += replay.Drain(at + 10.0 * second).size();
        EXPECT_EQ(sent, 12u);
        EXPECT_EQ(replay.Source.Counters().Sweeps, 3u);
        EXPECT_TRUE(replay.Drain(at + 100.0).empty());  // played once
        EXPECT_NE(replay.Source.StatusNote().find("ended"), std::string::npos);
    }
}

TEST(ReplaySource, PlanCommandsAreAnsweredButNotFollowed) {
    CReplay replay({});
    ASSERT_TRUE(replay.Opened) << replay.Error;
    replay.Send(BOARD_ACQUISITION, {1}, 0.0);
    auto answer = replay.Send(BOARD_SWEEP_REQUEST, test::PlanBytes(98000, 400, 2, 80), 0.0);
    ASSERT_EQ(answer.size(), 1u);
    EXPECT_EQ(answer[0].Type, BOARD_SWEEP_REQUEST);
    EXPECT_EQ(answer[0].Payload(), test::PlanBytes(98000, 400, 2, 80));
    auto ref = replay.Send(BOARD_REF_LEVEL, {0xD8, 0xFF}, 0.0);
    ASSERT_EQ(ref.size(), 1u);
    auto played = replay.Drain(5.0);
    ASSERT_FALSE(played.empty());
    EXPECT_EQ(GetU32(played[0].Body.data()), 48000u);  // still the recorded plan
    EXPECT_EQ(replay.Source.Plan(), (CSweepPlan{48000, 152, 1, 1600}));
    EXPECT_NE(replay.Source.StatusNote().find("2 plan commands answered, not followed"),
              std::string::npos);
}

TEST(ReplaySource, StartsLaterAndLoops) {
    CReplay replay({"", 1.0, 1.9, true});
    ASSERT_TRUE(replay.Opened) << replay.Error;
    auto first = replay.Send(BOARD_ACQUISITION, {1}, 0.0);
    ASSERT_EQ(first.size(), 2u);
    // --from 1.9 starts with the third second's first segment.
    EXPECT_EQ(GetU32(first[1].Body.data() + 15), 48000u);
    size_t sent = 1 + replay.Drain(0.5).size();
    EXPECT_EQ(sent, 3u);
    sent += replay.Drain(5.0).size();
    EXPECT_EQ(sent, 4u);
    // After a short pause it starts again from the same place.
    const auto again = replay.Drain(6.0);
    ASSERT_EQ(again.size(), 3u);
    EXPECT_EQ(GetU32(again[0].Body.data() + 15), 48000u);

    CReplaySource tooFar;
    std::string error;
    EXPECT_FALSE(tooFar.Open({WriteRecording(replay.Folder), 1.0, 30.0, false}, error));
    EXPECT_NE(error.find("the recording is only"), std::string::npos) << error;
    EXPECT_FALSE(tooFar.Open({replay.Folder.File("none.qz"), 1.0, 0.0, false}, error));
    EXPECT_NE(error.find("No such file or directory"), std::string::npos) << error;
}

}  // namespace
}  // namespace tq::sim
