// The measurement panels on the whole analyzer against the simulated board:
// from FACTORY DEFAULT, stylus taps on the menu strip, the panels and the
// graph; the board's plan follows the zoom and the bandwidth, its level the
// reference level panel, and the trace and marker settings reach the settings
// file.
#include <gtest/gtest.h>

#include <QApplication>
#include <QTemporaryDir>
#include <chrono>

#include "engine/AnalyzerState.h"
#include "engine/Commands.h"
#include "link/DispatchSink.h"
#include "persistence/FactorySettings.h"
#include "persistence/QtSettingsStore.h"
#include "persistence/SettingsGroups.h"
#include "resources/MenuLayout.h"
#include "resources/PanelLayout.h"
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
using test::CInterceptingState;
using test::PumpUntil;
using test::Tap;

TEST(MeasurementPanelsWithBoard, ZoomBandwidthTracesAndMarkerByStylus) {
    test::CAnalyzerBoardRig rig;
    ASSERT_TRUE(rig.Start());
    CInterceptingState* state = rig.State.get();
    sim::CBoardRunner& board = rig.Board;
    {
        ASSERT_TRUE(rig.WaitForBringUp());
        CMain* main = rig.TapFactoryDefault();
        ASSERT_NE(main, nullptr);
        auto planReported = [&](const sim::CSweepPlan& plan) {
            return PumpUntil(
                *state,
                [&] {
                    return board.Snapshot().Plan == plan && state->StartBin() == plan.StartBin &&
                           state->Bins() == plan.Points && state->Samples() == plan.Samples;
                },
                5s);
        };
        // 2400 to 2420 MHz.
        ASSERT_TRUE(planReported({48000, 400, 1, 1600}));

        // Zoom in on the middle of the graph: 2410 MHz stays the centre, the
        // span goes from 20 to 5 MHz.
        Tap(*main, test::CentreOf(MenuButtonRect(3, 0)));
        Tap(*main, {129, 130});
        EXPECT_TRUE(planReported({48150, 100, 1, 1600}));

        // 300 kHz resolution bandwidth on the same span.
        Tap(*main, test::CentreOf(MenuButtonRect(4, 1)));
        Tap(*main, test::CentreOf(RBW_BUTTONS[2]));
        EXPECT_TRUE(planReported({48150, 100, 1, 267}));

        // Trace 2 holds peaks; the marker goes on and reads trace 2.
        Tap(*main, test::CentreOf(MenuButtonRect(4, 0)));
        Tap(*main, test::CentreOf(TraceButton(2, 1)));
        Tap(*main, test::CentreOf(MenuButtonRect(3, 2)));
        Tap(*main, test::CentreOf(MARKER_ON_BUTTONS[0]));
        Tap(*main, test::CentreOf(MARKER_TRACE_BUTTONS[1]));

        // The reference level one step down: the board's sweep headers say -50 dBm.
        Tap(*main, test::CentreOf(MenuButtonRect(2, 1)));
        Tap(*main, test::CentreOf(REF_LEVEL_BUTTONS[1]));
        EXPECT_TRUE(PumpUntil(
            *state, [&] { return board.Snapshot().RefLevel == -50 && state->RefLvl() == -50; },
            5s));
        CStateLockGuard hold(state->SweepLock);
        EXPECT_EQ(state->TraceRecord[1].Mode, TRACE_LIVE);
        EXPECT_EQ(state->TraceRecord[2].Mode, TRACE_PEAK_HOLD);
        EXPECT_EQ(state->PlotMarkers.MarkerOn, 1);
        EXPECT_EQ(state->PlotMarkers.MarkerTrace, 2);
        EXPECT_EQ(board.Snapshot().Counters.CommandsIgnored, 0u);
    }

    rig.EndAnalyzer();
    CQtSettingsStore stored(rig.SettingsPath());
    EXPECT_EQ(stored.ReadInt("Trace1"), TRACE_LIVE);
    EXPECT_EQ(stored.ReadInt("Trace2"), TRACE_PEAK_HOLD);
    EXPECT_EQ(stored.ReadInt("Trace3"), TRACE_BLANK);
    EXPECT_EQ(stored.ReadInt("MarkerOn"), 1);
    EXPECT_EQ(stored.ReadInt("MarkerTrace"), 2);
    // The board's report of the zoomed plan saved the new sweep group.
    EXPECT_EQ(stored.ReadInt("StartBin"), 48150);
}

}  // namespace
}  // namespace tq
