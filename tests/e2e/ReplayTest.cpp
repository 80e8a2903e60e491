// The analyzer against tarnquill-board's replay of a recording: the start
// screen shows the recorded firmware, serial number and ranges, and after
// FACTORY DEFAULT the recorded sweeps are drawn, while the plan command the
// tap sends is answered without changing what is played.
#include <gtest/gtest.h>

#include <QApplication>
#include <QImage>
#include <QTemporaryDir>
#include <chrono>

#include "display/MainViewLayout.h"
#include "engine/AnalyzerState.h"
#include "engine/Commands.h"
#include "link/DispatchSink.h"
#include "link/ReplaySource.h"
#include "persistence/FactorySettings.h"
#include "persistence/QtSettingsStore.h"
#include "persistence/SettingsGroups.h"
#include "shell/MainFrame.h"
#include "shell/MainView.h"
#include "shell/StartScreenLayout.h"
#include "shell/TarnquillApp.h"
#include "shell/TarnquillView.h"
#include "sim/BoardRunner.h"
#include "sim/ReplayBoard.h"
#include "tests/e2e/AnalyzerBoardHarness.h"
#include "tests/support/LogBuilder.h"
#include "tests/support/LogFiles.h"
#include "tests/support/StateFactory.h"
#include "touch/TouchTestSupport.h"

namespace tq {
namespace {

using namespace std::chrono_literals;
using test::PumpUntil;
using test::Tap;
using test::TraceColumns;

// Ten seconds of 400-point sweeps over 2400-2420 MHz, two segments each, a
// status record a second, a carrier near the middle.
std::vector<uint8_t> Recording() {
    test::CLogBuilder log({12, 18, 26, 9, 30, 0}, "2.41", "QZ000123");
    // One segment's levels, reused: the inner loop overwrites all 200 before each Segment call.
    std::vector<int16_t> half(200);
    // 10 seconds of 8 sweeps in 2 segments make the 160 segments the test expects.
    for (int second = 1; second <= 10; ++second) {
        for (int sweep = 0; sweep < 8; ++sweep) {
            for (uint32_t part = 0; part < 2; ++part) {
                for (int i = 0; i < 200; ++i) {
                    // The index within the whole sweep: part 1 with i = 10 is point 210, the
                    // carrier.
                    const int point = static_cast<int>(part) * 200 + i;
                    // Levels are stored in sixteenths of a dB. Point 100 gives 100 % 7 = 2, so -82
                    // dBm is stored as -1312; the carrier's -45 dBm is stored as -720.
                    half[i] =
                        static_cast<int16_t>(point == 210 ? -45 * 16 : (-80 - point % 7) * 16);
                }
                // Both segments name the same sweep start, 48000; their own first bins are 48000
                // and 48200.
                log.Segment(48000, 400, 1, 1600, 48000 + 200 * part, half);
            }
        }
        log.Status({12, 18, 26, 9, 30, static_cast<uint8_t>(second)});
    }
    return log.Bytes;
}

TEST(AnalyzerWithReplay, ShowsTheRecordedBoardAndDrawsTheRecordedSweeps) {
    test::EnsureGuiApp();
    test::CTempFolder folder;
    const std::string path = folder.File("survey.qz");
    test::WriteBytes(path, Recording());
    QTemporaryDir settingsDir;
    ASSERT_TRUE(settingsDir.isValid());

    auto source = std::make_unique<CReplaySource>();
    std::string error;
    ASSERT_TRUE(source->Open({path, 4.0, true, 0.0}, error)) << error;
    // Checked here because the source is moved into the board below and this pointer is empty
    // afterwards.
    EXPECT_EQ(source->SegmentCount(), 160u);
    EXPECT_NEAR(source->DurationS(), 9.9, 0.2);
    sim::CBoardConfig config;
    config.Paced = false;
    config.Quiet = true;
    sim::CBoardRunner board(config, std::make_unique<sim::CReplayBoard>(std::move(source)));
    // The board is open and running before the app starts, as InitInstance needs its device path.
    ASSERT_TRUE(board.Open(error)) << error;
    board.Start();

    auto state = test::MakeState<test::CInterceptingState>();
    CDispatchSink dispatcher(*state);
    {
        // The block destroys the app before the board's counters are read, so no later command
        // from it can change them.
        CTarnquillApp app(
            *state, dispatcher, {ApplyFactoryDefaults, SaveSettingsGroup, LoadSettingsGroup},
            std::make_unique<CQtSettingsStore>(settingsDir.filePath("s.ini").toStdString()));
        ASSERT_TRUE(app.InitInstance(board.DevicePath(), {20ms, 1000ms, 20ms}));
        auto* start = dynamic_cast<CTarnquillView*>(app.Frame()->ActiveView());
        ASSERT_NE(start, nullptr);
        // The recording's board has two ranges, and the start screen is read only when both are
        // known and the override cursor is gone.
        ASSERT_TRUE(PumpUntil(
            *state,
            [&] {
                return QApplication::overrideCursor() == nullptr && state->CoverageCount == 2 &&
                       state->AcqMode == ACQ_NORMAL;
            },
            5s));
        {
            CStateLockGuard hold(state->SweepLock);
            EXPECT_STREQ(state->FirmwareVersion, "2.41");
            EXPECT_STREQ(state->SerialNumber, "QZ000123");
            // In 50 kHz bins, 48000 to 50000 is 2400 to 2500 MHz, and 98000 to 99800 is 4900 to
            // 4990 MHz.
            EXPECT_EQ(state->CoverageStart[0], 48000u);
            EXPECT_EQ(state->CoverageStop[0], 50000u);
            EXPECT_EQ(state->CoverageStart[1], 98000u);
            EXPECT_EQ(state->CoverageStop[1], 99800u);
        }
        const QImage startImage = start->grab().toImage().convertToFormat(QImage::Format_RGB32);
        // One line more than there are ranges: the first two must have black text, and the third
        // must have none, so no leftover range is drawn.
        for (int i = 0; i < 3; ++i) {
            const CScreenRect line = RangeLineRect(i);
            const int ink =
                test::CountColour(startImage, {1, line.Top, 239, line.Bottom}, qRgb(0, 0, 0));
            if (i < 2) {
                EXPECT_GT(ink, 50) << "range line " << i;
            } else {
                EXPECT_EQ(ink, 0);
            }
        }

        const CScreenRect& choice = FACTORY_DEFAULT_RECT;
        Tap(*start, {(choice.Left + choice.Right) / 2, (choice.Top + choice.Bottom) / 2});
        // Asked again after the tap, which replaces the start screen as the active view.
        auto* main = dynamic_cast<CMain*>(app.Frame()->ActiveView());
        ASSERT_NE(main, nullptr);
        QImage mainImage;
        // Grabs a new picture at each try and keeps the last one outside the lambda, so a failure
        // can report how many columns were drawn.
        const bool drawn = PumpUntil(
            *state,
            [&] {
                mainImage = main->grab().toImage().convertToFormat(QImage::Format_RGB32);
                // The header must report the recorded plan as well, so a trace drawn under another
                // plan does not count.
                return state->StartBin() == 48000 && state->Bins() == 400 &&
                       TraceColumns(mainImage) >= PLOT_DATA_RECT.Right - PLOT_DATA_RECT.Left - 1;
            },
            5s);
        EXPECT_TRUE(drawn) << TraceColumns(mainImage) << " columns with trace 1";
        // The recorded carrier at point 210 (2410.5 MHz) is in the live trace.
        EXPECT_TRUE(PumpUntil(
            *state, [&] { return state->TraceRecord[0].Level[210] == -45.0; }, 2s));
        CStateLockGuard hold(state->SweepLock);  // the receiver thread goes on writing
        // The remainder binds first, so this is -80 - 2 = -82. Exact comparison works because
        // -1312 sixteenths is a whole number, which floating point holds without rounding.
        EXPECT_EQ(state->TraceRecord[0].Level[100], -80.0 - 100 % 7);
    }
    // Taken while the board still runs; the checks below use this copy after the stop.
    const sim::CBoardSnapshot after = board.Snapshot();
    board.Stop();
    // The factory tap led to exactly one sweep command, and the plan below is still the recorded
    // one.
    EXPECT_EQ(after.Counters.CommandsByType[CMD_SWEEP], 1u);
    EXPECT_EQ(after.Plan, (sim::CSweepPlan{48000, 400, 1, 1600}));
    // The note counts two plan commands against one CMD_SWEEP, so the other was of a different
    // type.
    EXPECT_NE(after.Note.find("2 plan commands answered, not followed"), std::string::npos)
        << after.Note;
}

}  // namespace
}  // namespace tq
