// The keypad against the simulated board: after FACTORY DEFAULT the stylus
// types 2437 M on the centre keypad, one sweep request goes out, and the
// board's sweep headers then report the plan around 2437 MHz.
#include <gtest/gtest.h>

#include <QApplication>
#include <QTemporaryDir>
#include <chrono>
#include <cmath>
#include <vector>

#include "engine/Commands.h"
#include "link/DispatchSink.h"
#include "persistence/FactorySettings.h"
#include "persistence/QtSettingsStore.h"
#include "persistence/SettingsGroups.h"
#include "resources/KeypadLayout.h"
#include "shell/MainFrame.h"
#include "shell/MainView.h"
#include "shell/StartScreenLayout.h"
#include "shell/TarnquillApp.h"
#include "shell/TarnquillView.h"
#include "sim/BoardRunner.h"
#include "tests/e2e/AnalyzerBoardHarness.h"
#include "tests/e2e/AnalyzerBoardRig.h"
#include "tests/support/StateFactory.h"
#include "touch/TouchTestSupport.h"

namespace tq {
namespace {

using namespace std::chrono_literals;

TEST(KeypadWithBoard, TypedCentreRetunesTheBoard) {
    test::CAnalyzerBoardRig rig;
    ASSERT_TRUE(rig.Start());
    test::CInterceptingState* state = rig.State.get();
    sim::CBoardRunner& board = rig.Board;
    ASSERT_TRUE(rig.WaitForBringUp());
    CMain* main = rig.TapFactoryDefault();
    ASSERT_NE(main, nullptr);
    // The factory plan, 2400-2420 MHz, as the board reports it.
    ASSERT_TRUE(test::PumpUntil(
        *state, [&] { return state->StartBin() == 48000 && state->Bins() == 400; }, 5s));

    const size_t sentBefore = state->SentCommands().size();
    for (EKeypadKey key : {EKeypadKey::Digit2, EKeypadKey::Digit4, EKeypadKey::Digit3,
                           EKeypadKey::Digit7, EKeypadKey::Mega}) {
        test::Tap(*main, test::CentreOf(KeypadKey(key).Rect));
    }
    const std::vector<test::CSentCommand> sent = state->SentCommands();
    const std::vector<test::CSentCommand> typed(sent.begin() + sentBefore, sent.end());
    const std::vector<test::CSentCommand> expected = {
        {CMD_SWEEP,
         {0x9C, 0xBD, 0x00, 0x00,    // start bin 48540: 2427 MHz
          0x90, 0x01, 0x00, 0x00,    // 400 bins
          0x01, 0x00, 0x40, 0x06}},  // stride 1, samples 1600
    };
    EXPECT_EQ(typed, expected);

    // The next sweep headers carry the new plan, and the operator's request
    // follows what the board reported.
    EXPECT_TRUE(test::PumpUntil(
        *state,
        [&] {
            return state->StartBin() == 48540 && state->Bins() == 400 && state->Stride() == 1 &&
                   state->Samples() == 1600;
        },
        5s))
        << "start bin " << state->StartBin();
    EXPECT_EQ(board.Snapshot().Plan, (sim::CSweepPlan{48540, 400, 1, 1600}));
    EXPECT_TRUE(test::PumpUntil(
        *state, [&] { return std::fabs(state->CenterMHz - 2437.0) < 1e-9; }, 2s))
        << state->CenterMHz;
    EXPECT_EQ(board.Snapshot().Counters.CommandsIgnored, 0u);
}

}  // namespace
}  // namespace tq
