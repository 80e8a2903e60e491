// How many bytes a frame being assembled still needs at least: never more
// than really follow, so the receiver thread never sleeps past a frame's end.
#include "link/FrameWake.h"

#include <gtest/gtest.h>

#include <vector>

#include "IngestionFrames.h"
#include "link/FrameFormat.h"
#include "support/InboundFrame.h"

namespace tq {
namespace {

TEST(FrameWake, NeverCountsPastTheFramesEnd) {
    const std::vector<int16_t> levels = {0x1111, -800, 0x0011, 16, 0x1100};
    struct CCase {
        const char* What;
        uint8_t Type;
        std::vector<uint8_t> Payload;
    };
    const std::vector<CCase> cases = {
        {"sweep segment with escaped levels", 6, test::SweepSegment({}, 48000, levels)},
        {"triggered segment", 10, test::TriggeredSegment({}, 0xFFD8, 8, -40, 48000, levels)},
        {"reply", 1, {'3', '.', '1', 0}},
    };
    for (const CCase& c : cases) {
        SCOPED_TRACE(c.What);
        const std::vector<uint8_t> wire = test::InboundFrame(c.Type, c.Payload);
        CFrameAssembler assembler;
        EXPECT_EQ(BytesToFrameEndAtLeast(assembler), 6) << "between frames: the shortest frame";
        for (size_t k = 0; k < wire.size(); ++k) {
            assembler.Push(wire[k]);
            if (assembler.IsComplete()) break;
            const int still = static_cast<int>(wire.size() - k - 1);
            ASSERT_GE(BytesToFrameEndAtLeast(assembler), 1);
            ASSERT_LE(BytesToFrameEndAtLeast(assembler), still) << "after byte " << k;
        }
        EXPECT_TRUE(assembler.IsComplete());
    }
    // Once the count is in, a plain segment is counted to its last byte.
    const std::vector<uint8_t> plain = test::InboundFrame(6, test::SweepSegment({}, 48000, {-800}));
    CFrameAssembler assembler;
    for (size_t k = 0; k + 3 < plain.size(); ++k) assembler.Push(plain[k]);
    EXPECT_EQ(BytesToFrameEndAtLeast(assembler), 3);
}

// While a sweep streams, the next frame is expected as long as the last
// segment until its own count says otherwise; other frames get no guess.
TEST(FrameWake, ExpectsTheLastSegmentsLengthUntilTheCountIsIn) {
    const std::vector<uint8_t> segment =
        test::InboundFrame(6, test::SweepSegment({}, 48000, std::vector<int16_t>(40, -800)));
    const std::vector<uint8_t> shorter =
        test::InboundFrame(6, test::SweepSegment({}, 48000, std::vector<int16_t>(10, -800)));
    const std::vector<uint8_t> reply = test::InboundFrame(1, {'3', '.', '1', 0});
    const int last = static_cast<int>(segment.size());
    struct CCase {
        const char* What;
        const std::vector<uint8_t>* Wire;
        int Pushed;    // bytes of it in the assembler
        int Expected;  // with the last segment `last` bytes long
    };
    const std::vector<CCase> cases = {
        {"between frames", &segment, 0, last},
        {"start marker and type in", &segment, 3, last - 3},
        {"count of a shorter segment in", &shorter, 30, static_cast<int>(shorter.size()) - 30},
        {"a reply", &reply, 3, 1},
    };
    for (const CCase& c : cases) {
        SCOPED_TRACE(c.What);
        CFrameAssembler assembler;
        for (int k = 0; k < c.Pushed; ++k) assembler.Push((*c.Wire)[k]);
        EXPECT_EQ(BytesToExpectedFrameEnd(assembler, c.Pushed, last), c.Expected);
        EXPECT_EQ(BytesToExpectedFrameEnd(assembler, c.Pushed, 0),
                  BytesToFrameEndAtLeast(assembler))
            << "no segment before: no guess";
    }
}

}  // namespace
}  // namespace tq
