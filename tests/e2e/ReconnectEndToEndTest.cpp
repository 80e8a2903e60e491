// The whole analyzer when the board goes away mid-sweep and comes back on the
// same link path: the status line says so, and once the board is back the
// operator's plan (not the factory one) goes out and is drawn again.
#include <gtest/gtest.h>

#include <QApplication>
#include <QImage>
#include <QTemporaryDir>
#include <algorithm>
#include <chrono>
#include <memory>

#include "display/MainViewLayout.h"
#include "engine/AnalyzerState.h"
#include "engine/Commands.h"
#include "engine/Tuning.h"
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
#include "tests/support/StartedBoard.h"
#include "tests/support/StateFactory.h"
#include "touch/TouchTestSupport.h"

namespace tq {
namespace {

using namespace std::chrono_literals;
using test::PumpUntil;

// Runs the whole analyzer in the test process while its simulated board is destroyed and then
// started again. StartBoard builds both boards from the same configuration, so only the link path
// ties the second to the first. The test goes through bring-up, the factory tap, a plan of its
// own, the loss and the return, and each wait must succeed before the next stage means anything.
// The analyzer state is shared with the link side, so the test holds SweepLock while it writes
// there, and lets go before it pumps events again.
std::unique_ptr<sim::CBoardRunner> StartBoard(const std::string& link) {
    sim::CBoardConfig config;
    config.Model = sim::FindBoardModel("all");
    config.LinkPath = link;
    config.Quiet = true;
    return test::StartedBoard(config);
}

// Yellow ink on the status line: the reconnect notice.
int NoticeInk(const QImage& image) {
    return test::CountColour(image, {0, 197, 240, 208}, qRgb(255, 255, 0));
}

TEST(AnalyzerWithBoard, TheBoardGoesAwayAndComesBackWithTheOperatorsPlan) {
    test::EnsureGuiApp();
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const std::string link = dir.filePath("board").toStdString();
    auto board = StartBoard(link);

    // The dispatcher and the app refer to the state, so it is declared first and destroyed last.
    auto state = test::MakeState<test::CInterceptingState>();
    CDispatchSink dispatcher(*state);
    CTarnquillApp app(*state, dispatcher,
                      {ApplyFactoryDefaults, SaveSettingsGroup, LoadSettingsGroup},
                      std::make_unique<CQtSettingsStore>(dir.filePath("s.ini").toStdString()));
    ASSERT_TRUE(app.InitInstance(link, {20ms, 1000ms, 20ms}));
    CMainFrame* frame = app.Frame();
    // Bring-up is over once the override cursor is gone and the three ranges of this board model
    // are known.
    ASSERT_TRUE(PumpUntil(
        *state,
        [&] { return QApplication::overrideCursor() == nullptr && state->CoverageCount == 3; },
        5s));
    auto* start = dynamic_cast<CTarnquillView*>(frame->ActiveView());
    ASSERT_NE(start, nullptr);
    const CScreenRect& choice = FACTORY_DEFAULT_RECT;
    test::Tap(*start, {(choice.Left + choice.Right) / 2, (choice.Top + choice.Bottom) / 2});
    // The tap changes the active view, so the frame is asked again; the cast gives null if another
    // view is showing.
    auto* main = dynamic_cast<CMain*>(frame->ActiveView());
    ASSERT_NE(main, nullptr);

    // The operator's own plan: 2450 MHz, 40 MHz wide.
    {
        CStateLockGuard hold(state->SweepLock);
        state->SetCenterMHz = 2450.0;
        state->SetSpanMHz = 40.0;
        SendSweepRequest(*state, true);
    }
    // 2450 MHz less half of 40 MHz is 2430 MHz, which in 50 kHz bins is 48600.
    const auto planned = [&] { return state->StartBin() == 48600; };
    ASSERT_TRUE(PumpUntil(*state, planned, 5s)) << state->StartBin();
    // Copied now, because the board that holds it is destroyed next.
    const sim::CSweepPlan plan = board->Snapshot().Plan;

    board.reset();
    QImage image;
    EXPECT_TRUE(PumpUntil(
        *state,
        [&] {
            image = main->grab().toImage().convertToFormat(QImage::Format_RGB32);
            // The flag alone would not show that the notice was painted, so the grabbed picture
            // must have the ink too.
            return state->LinkLost == 1 && NoticeInk(image) > 100;
        },
        3s))
        << "the notice is drawn";

    {
        // Wipes the old board's last header; otherwise the wait after the restart could pass on
        // the start bin left from before.
        CStateLockGuard hold(state->SweepLock);
        std::fill(std::begin(state->SweepHeader), std::end(state->SweepHeader), 0);
    }
    // The test sends no request from here on, so the plan on the fresh board has to come from the
    // analyzer itself.
    board = StartBoard(link);
    EXPECT_TRUE(PumpUntil(*state, planned, 5s));
    EXPECT_EQ(board->Snapshot().Plan, plan);
    EXPECT_NE(board->Snapshot().Plan.StartBin, 48000u) << "not the factory plan";
    const bool drawn = PumpUntil(
        *state,
        [&] {
            image = main->grab().toImage().convertToFormat(QImage::Format_RGB32);
            // Both in the same picture: no yellow left, and trace 1 across the plot with at most
            // one column short.
            return NoticeInk(image) == 0 &&
                   test::TraceColumns(image) >= PLOT_DATA_RECT.Right - PLOT_DATA_RECT.Left - 1;
        },
        5s);
    EXPECT_TRUE(drawn) << test::TraceColumns(image) << " columns with trace 1";
    app.ExitInstance();
}

}  // namespace
}  // namespace tq
