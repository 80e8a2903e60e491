// The start-up chain on a state that records its commands: only awaited
// replies lead on, and overdue ones are asked for again, up to three times.
#include "link/StartupChain.h"

#include <gtest/gtest.h>

#include <chrono>
#include <vector>

#include "IngestionFrames.h"
#include "engine/Commands.h"
#include "link/Dispatch.h"
#include "support/InboundFrame.h"
#include "support/RecordingState.h"
#include "support/StateFactory.h"

namespace tq {
namespace {

using namespace std::chrono_literals;
using test::CSentCommand;

// Commands are written as type and payload. Firmware, serial and bands are answered by a reply of
// the same type number, while the acquire command, 3 with payload byte 1, is answered by sweep
// segments of type 6.
const CSentCommand FIRMWARE{1, {}};
const CSentCommand SERIAL{2, {}};
const CSentCommand BANDS{8, {}};
const CSentCommand ACQUIRE{3, {1}};

class StartupChainTest : public ::testing::Test {
protected:
    // Builds a payload for each type the chain awaits and dispatches it on the calling thread, so
    // Sent can be checked as soon as this returns.
    void Reply(uint8_t type) {
        std::vector<uint8_t> payload;
        if (type == MSG_FIRMWARE || type == MSG_SERIAL) payload = {'1', 0};
        // One band, with little-endian start 0x0000BB80 = 48000 and stop 0x0000BF68 = 49000. It is
        // the single band that CoverageCount is checked for, and the segment below starts on its
        // first bin.
        if (type == MSG_BANDS) payload = {1, 0x80, 0xBB, 0, 0, 0x68, 0xBF, 0, 0};
        if (type == MSG_SWEEP_SEGMENT) payload = test::SweepSegment({}, 48000, {-800});
        const std::vector<uint8_t> body = test::InboundBody(type, payload);
        DispatchFrame(*State, type, body.data(), static_cast<int>(body.size()));
    }
    // The chain's timer, `ms` after the awaited request went out.
    void Late(int ms) {
        // SentAt is read at the call, so after a repeat the next delay counts from that repeat.
        // Time is passed in, not slept through.
        StartupChainOverdue(*State, State->StartupChain.SentAt + std::chrono::milliseconds(ms));
    }

    std::unique_ptr<test::CRecordingState> State = test::MakeState<test::CRecordingState>();
};

TEST_F(StartupChainTest, OnlyAwaitedRepliesLeadOnEachOnce) {
    // A board that repeats its replies draws no extra commands.
    for (uint8_t type : {MSG_FIRMWARE, MSG_SERIAL, MSG_BANDS, MSG_SWEEP_SEGMENT}) Reply(type);
    EXPECT_TRUE(State->Sent.empty()) << "nothing was asked for";

    RequestFirmware(*State);
    // Firmware draws the serial request. Its repeat and the early bands reply draw nothing, then
    // serial draws the bands request and the last three are ignored. Seven replies thus add two
    // commands.
    for (uint8_t type : {MSG_FIRMWARE, MSG_FIRMWARE, MSG_BANDS, MSG_SERIAL, MSG_SERIAL,
                         MSG_FIRMWARE, MSG_SWEEP_SEGMENT}) {
        Reply(type);
    }
    EXPECT_EQ(State->Sent, (std::vector<CSentCommand>{FIRMWARE, SERIAL, BANDS}));
    // The first bands reply sends the acquire command; the other three find the chain awaiting a
    // segment and add nothing.
    for (uint8_t type : {MSG_BANDS, MSG_BANDS, MSG_SERIAL, MSG_FIRMWARE}) Reply(type);
    EXPECT_EQ(State->Sent, (std::vector<CSentCommand>{FIRMWARE, SERIAL, BANDS, ACQUIRE}));
    EXPECT_EQ(State->AcqMode, ACQ_NORMAL);
    EXPECT_EQ(State->CoverageCount, 1);

    Reply(MSG_SWEEP_SEGMENT);
    EXPECT_EQ(State->StartupChain.Awaits, 0);
    EXPECT_EQ(State->StartupChain.Completed, 1u);
    EXPECT_FALSE(StartupChainDeadline(*State).has_value()) << "no timer once sweeping";
    for (uint8_t type : {MSG_FIRMWARE, MSG_SERIAL, MSG_BANDS}) Reply(type);
    EXPECT_EQ(State->Sent.size(), 4u);
}

TEST_F(StartupChainTest, OverdueRepliesAreAskedForAgain) {
    struct CStep {
        uint8_t Reply;  // 0: the timer fires LateMs after the last request
        int LateMs;
    };
    struct CCase {
        const char* What;
        std::vector<CStep> Steps;
        std::vector<CSentCommand> Sent;  // after command 1
        uint8_t AwaitsAfter;
    };
    // The cases pin each limit from both sides: serial is left alone at 999 ms and repeated at
    // 1000, a segment at 1999 and 2000. A request goes out four times at most. The fourth overdue
    // timer then moves from serial to bands, but ends the chain when it was a segment that stayed
    // away, so the fifth timer in that case sends nothing.
    const std::vector<CCase> cases = {
        {"not yet overdue", {{1, 0}, {0, 999}}, {SERIAL}, MSG_SERIAL},
        {"serial lost once", {{1, 0}, {0, 1000}, {2, 0}}, {SERIAL, SERIAL, BANDS}, MSG_BANDS},
        {"serial never comes: three repeats, then the bands",
         {{1, 0}, {0, 1000}, {0, 1000}, {0, 1000}, {0, 1000}},
         {SERIAL, SERIAL, SERIAL, SERIAL, BANDS},
         MSG_BANDS},
        {"bands lost twice",
         {{1, 0}, {2, 0}, {0, 1500}, {0, 1000}, {8, 0}},
         {SERIAL, BANDS, BANDS, BANDS, ACQUIRE},
         MSG_SWEEP_SEGMENT},
        {"no segment within two seconds",
         {{1, 0}, {2, 0}, {8, 0}, {0, 1999}, {0, 2000}, {6, 0}},
         {SERIAL, BANDS, ACQUIRE, ACQUIRE},
         0},
        {"a board that never sweeps is asked three more times, then left alone",
         {{1, 0}, {2, 0}, {8, 0}, {0, 2000}, {0, 2000}, {0, 2000}, {0, 2000}, {0, 2000}},
         {SERIAL, BANDS, ACQUIRE, ACQUIRE, ACQUIRE, ACQUIRE},
         0},
        {"the firmware request is the bring-up's to repeat", {{0, 5000}}, {}, MSG_FIRMWARE},
    };
    for (const CCase& c : cases) {
        SCOPED_TRACE(c.What);
        // A new state for each case, so that neither recorded commands nor used-up repeats carry
        // over.
        State = test::MakeState<test::CRecordingState>();
        RequestFirmware(*State);
        for (const CStep& step : c.Steps) {
            if (step.Reply != 0) {
                Reply(step.Reply);
            } else {
                Late(step.LateMs);
            }
        }
        std::vector<CSentCommand> expected{FIRMWARE};
        expected.insert(expected.end(), c.Sent.begin(), c.Sent.end());
        EXPECT_EQ(State->Sent, expected);
        EXPECT_EQ(State->StartupChain.Awaits, c.AwaitsAfter);
        // A deadline exists only while a reply other than firmware is awaited, since the chain
        // does not repeat the firmware request itself.
        EXPECT_EQ(StartupChainDeadline(*State).has_value(),
                  c.AwaitsAfter != 0 && c.AwaitsAfter != MSG_FIRMWARE);
    }
}

}  // namespace
}  // namespace tq
