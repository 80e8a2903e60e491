/*
 * Checks what the command senders hand over for the link. The recording state keeps the type and
 * payload of each command in the order sent, so a series of calls is compared in one step; a plain
 * state has no transport and covers the unsent case.
 */
#include "engine/Commands.h"

#include <gtest/gtest.h>

#include <vector>

#include "engine/AnalyzerState.h"
#include "support/RecordingState.h"
#include "support/StateFactory.h"

namespace tq {
namespace {

using test::CRecordingState;
using test::CSentCommand;

TEST(Commands, EachSenderBuildsItsPayload) {
    auto state = test::MakeState<CRecordingState>();
    state->TriggerLevel = -60;
    state->TriggerDelayUs = 0.1;
    RequestFirmware(*state);
    RequestSerial(*state);
    RequestBands(*state);
    SetAcqMode(*state, ACQ_TRIGGERED);
    SendRefLevel(*state, -40);
    SendTrigger(*state);
    // Signed values go out low byte first: -40 is D8 FF and -60 is C4 FF. The delay of 0.1 us is 8
    // steps.
    const std::vector<CSentCommand> expected = {
        {1, {}}, {2, {}}, {8, {}}, {3, {2}}, {7, {0xD8, 0xFF}}, {9, {0xC4, 0xFF, 0x08, 0x00}},
    };
    EXPECT_EQ(state->Sent, expected);
    EXPECT_EQ(state->AcqMode, ACQ_TRIGGERED);
}

// A step is 0.0125 us, so 0.02 us is 1.6 steps and gives 1. Whole multiples must not lose a step
// to binary rounding: 0.9875 gives 79, not 78. The last row is the largest 16-bit count.
TEST(Commands, TriggerDelayIsTruncatedToWholeSteps) {
    struct {
        double DelayUs;
        uint16_t Steps;
    } const cases[] = {
        {0.0, 0}, {0.0125, 1}, {0.1, 8}, {0.02, 1}, {0.9875, 79}, {12.3, 984}, {819.1875, 65535},
    };
    for (const auto& c : cases) EXPECT_EQ(TriggerDelaySteps(c.DelayUs), c.Steps) << c.DelayUs;
}

TEST(Commands, WithoutATransportNothingIsSentAndNoReplyIsReported) {
    auto state = test::MakeState();
    EXPECT_EQ(RequestFirmware(*state), 0);
}

}  // namespace
}  // namespace tq
