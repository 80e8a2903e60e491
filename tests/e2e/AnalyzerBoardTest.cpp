// The whole analyzer (application, frame, both views, link session and
// dispatcher) against the simulated board on a pseudo-terminal: the link
// comes up, the start screen shows the board's ranges, a tap on FACTORY
// DEFAULT sends the factory plan and saves it, and the sweeps that follow
// are drawn in the main view.
#include <gtest/gtest.h>

#include <QApplication>
#include <QImage>
#include <QTemporaryDir>
#include <array>
#include <chrono>
#include <vector>

#include "display/MainViewLayout.h"
#include "display/PlotPens.h"
#include "engine/AnalyzerState.h"
#include "engine/Commands.h"
#include "link/DispatchSink.h"
#include "persistence/FactorySettings.h"
#include "persistence/QtSettingsStore.h"
#include "persistence/SettingsGroups.h"
#include "shell/MainFrame.h"
#include "shell/MainView.h"
#include "shell/StartScreenLayout.h"
#include "shell/TarnquillApp.h"
#include "shell/TarnquillView.h"
#include "sim/BoardRunner.h"
#include "tests/e2e/AnalyzerBoardHarness.h"
#include "tests/e2e/AnalyzerBoardRig.h"
#include "tests/support/RecordingState.h"
#include "tests/support/StateFactory.h"
#include "touch/TouchTestSupport.h"

namespace tq {
namespace {

using namespace std::chrono_literals;
using test::CInterceptingState;
using test::PumpUntil;
using test::Tap;
using test::TraceColumns;
using test::TypesOf;

TEST(AnalyzerWithBoard, BringUpStartScreenFactoryDefaultAndSweeps) {
    test::CAnalyzerBoardRig rig;
    ASSERT_TRUE(rig.Start());
    CInterceptingState* state = rig.State.get();
    sim::CBoardRunner& board = rig.Board;
    CMainFrame* frame = rig.Frame;
    {
        auto* start = rig.StartView();
        ASSERT_NE(start, nullptr);

        // Bring-up: firmware, serial, bands, then normal acquisition; the
        // bring-up has ended once the wait cursor is gone.
        ASSERT_TRUE(rig.WaitForBringUp());
        EXPECT_EQ(TypesOf(state->SentCommands()),
                  (std::vector<uint8_t>{CMD_FIRMWARE, CMD_SERIAL, CMD_BANDS, CMD_ACQUISITION}));
        {
            CStateLockGuard hold(state->SweepLock);
            EXPECT_STREQ(state->FirmwareVersion, "3.15");
            EXPECT_STREQ(state->SerialNumber, "TQ4B0391");
            // 902.40-928.00, 2400.00-2500.00 and 4900.00-5900.00 MHz, the
            // touching bands merged.
            const uint32_t ranges[3][2] = {{18048, 18560}, {48000, 50000}, {98000, 118000}};
            for (int i = 0; i < 3; ++i) {
                EXPECT_EQ(state->CoverageStart[i], ranges[i][0]) << i;
                EXPECT_EQ(state->CoverageStop[i], ranges[i][1]) << i;
            }
        }

        // The start view as painted: a line of text per range in the box,
        // nothing on the line after, and the two choices below.
        const QImage startImage = start->grab().toImage().convertToFormat(QImage::Format_RGB32);
        ASSERT_GE(startImage.width(), VIEW_WIDTH_PX);
        ASSERT_GE(startImage.height(), VIEW_HEIGHT_PX);
        const QRgb black = qRgb(0, 0, 0);
        for (int i = 0; i < 4; ++i) {
            const CScreenRect line = RangeLineRect(i);
            const int ink = test::CountColour(startImage, {1, line.Top, 239, line.Bottom}, black);
            if (i < 3) {
                EXPECT_GT(ink, 50) << "range line " << i;
            } else {
                EXPECT_EQ(ink, 0);
            }
        }
        EXPECT_GT(test::CountColour(startImage, FACTORY_DEFAULT_RECT, qRgb(0, 96, 0)), 100);

        // Nothing has planned a sweep yet.
        const sim::CBoardSnapshot before = board.Snapshot();
        EXPECT_EQ(before.Counters.CommandsByType[CMD_SWEEP], 0u);
        const size_t sentBefore = state->SentCommands().size();

        const CScreenRect& choice = FACTORY_DEFAULT_RECT;
        Tap(*start, {(choice.Left + choice.Right) / 2, (choice.Top + choice.Bottom) / 2});
        auto* main = dynamic_cast<CMain*>(frame->ActiveView());
        ASSERT_NE(main, nullptr);
        EXPECT_EQ(state->StartScreenDone, 1);

        // The factory plan and reference level went out, byte for byte, and
        // nothing else.
        const std::vector<test::CSentCommand> sent = state->SentCommands();
        const std::vector<test::CSentCommand> afterTap(sent.begin() + sentBefore, sent.end());
        const std::vector<test::CSentCommand> factory = {
            {CMD_SWEEP,
             {0x80, 0xBB, 0x00, 0x00,      // start bin 48000
              0x90, 0x01, 0x00, 0x00,      // 400 bins
              0x01, 0x00, 0x40, 0x06}},    // stride 1, samples 1600
            {CMD_REF_LEVEL, {0xD8, 0xFF}}  // -40 dBm
        };
        ASSERT_EQ(afterTap.size(), factory.size());
        for (size_t k = 0; k < factory.size(); ++k) {
            EXPECT_EQ(afterTap[k].Type, factory[k].Type) << k;
            EXPECT_EQ(afterTap[k].Payload, factory[k].Payload) << k;
        }

        // Sweeps that come after the plan, drawn across the plot.
        uint64_t sweepsAtPlan = 0;
        ASSERT_TRUE(PumpUntil(
            *state,
            [&] {
                const sim::CBoardSnapshot now = board.Snapshot();
                if (now.Counters.CommandsByType[CMD_SWEEP] == 0) return false;
                if (sweepsAtPlan == 0) sweepsAtPlan = now.Counters.Sweeps + 1;
                return now.Counters.Sweeps >= sweepsAtPlan + 2;
            },
            5s));
        const sim::CBoardSnapshot after = board.Snapshot();
        EXPECT_EQ(after.Counters.CommandsByType[CMD_SWEEP], 1u);
        EXPECT_EQ(after.Plan, (sim::CSweepPlan{48000, 400, 1, 1600}));
        EXPECT_EQ(after.Counters.CommandsIgnored, 0u);

        QImage mainImage;
        EXPECT_TRUE(PumpUntil(
            *state,
            [&] {
                return state->StartBin() == 48000 && state->Bins() == 400 && state->Stride() == 1 &&
                       state->Samples() == 1600;
            },
            2s));
        const bool drawn = PumpUntil(
            *state,
            [&] {
                mainImage = main->grab().toImage().convertToFormat(QImage::Format_RGB32);
                // The last column may stay empty: its lines leave out their end point.
                return TraceColumns(mainImage) >= PLOT_DATA_RECT.Right - PLOT_DATA_RECT.Left - 1;
            },
            3s);
        EXPECT_TRUE(drawn) << TraceColumns(mainImage) << " columns with trace 1";
        // The trace stays in the plot's data area.
        EXPECT_EQ(test::CountColour(mainImage, {0, 0, VIEW_WIDTH_PX, PLOT_IMAGE_RECT.Top},
                                    PLOT_PEN_COLOURS[TracePen(1)]),
                  0);
    }

    // Groups 1, 2 and 10 went to the given file, with the plan the board
    // reported and the factory reference level.
    rig.EndAnalyzer();
    CQtSettingsStore stored(rig.SettingsPath());
    struct CStoredValue {
        const char* Name;
        int32_t Value;
    };
    constexpr CStoredValue expected[] = {
        {"StartBin", 48000}, {"Bins", 400}, {"Stride", 1}, {"Samples", 1600}, {"RefLvl", -40}};
    for (const CStoredValue& value : expected) {
        EXPECT_EQ(stored.ReadInt(value.Name), value.Value) << value.Name;
    }
    for (int group : {1, 2, 10}) {
        for (const CSettingsValue& value : SettingsGroupValues(group)) {
            EXPECT_TRUE(stored.ReadInt(value.Name).has_value()) << value.Name;
        }
    }
    EXPECT_FALSE(stored.ReadInt(SettingsGroupValues(100)[0].Name).has_value());
}

}  // namespace
}  // namespace tq
