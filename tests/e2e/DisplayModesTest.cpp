// The analyzer against the simulated board in each display mode: the
// command bar's S, P and H buttons switch to the spectrogram, persistence
// and histogram views, whose drawings appear in the frame; the trigger panel
// starts a triggered measurement that fires on the simulated air at its
// default level, and STOP returns to normal sweeping.
#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QImage>
#include <QTemporaryDir>
#include <QToolBar>
#include <chrono>

#include "display/MainViewLayout.h"
#include "display/PlotPens.h"
#include "engine/AnalyzerState.h"
#include "engine/ByteOrder.h"
#include "engine/Commands.h"
#include "engine/TriggerStates.h"
#include "link/DispatchSink.h"
#include "persistence/FactorySettings.h"
#include "persistence/QtSettingsStore.h"
#include "persistence/SettingsGroups.h"
#include "resources/MenuLayout.h"
#include "resources/ModeBitmaps.h"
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

QAction* CommandButton(CMainFrame& frame, const char* prompt) {
    for (QAction* action : frame.CommandBar()->actions()) {
        if (action->statusTip() == QString::fromUtf8(prompt)) return action;
    }
    return nullptr;
}

// Colours of the heat scale (not black, white or grey) inside the waterfall.
int HeatPixels(const QImage& image) {
    int n = 0;
    for (int y = 73; y < 194; ++y) {
        for (int x = 31; x < 230; ++x) {
            const QRgb p = image.pixel(x, y);
            n += qRed(p) != qGreen(p) || qGreen(p) != qBlue(p) ? 1 : 0;
        }
    }
    return n;
}

TEST(DisplayModesWithBoard, EachModeDrawsAndTheTriggerFires) {
    test::CAnalyzerBoardRig rig;
    ASSERT_TRUE(rig.Start());
    CInterceptingState* state = rig.State.get();
    sim::CBoardRunner& board = rig.Board;
    CMainFrame* frame = rig.Frame;
    ASSERT_TRUE(rig.WaitForBringUp());
    CMain* main = rig.TapFactoryDefault();
    ASSERT_NE(main, nullptr);

    QImage image;
    auto shown = [&](const std::function<bool(const QImage&)>& check) {
        return PumpUntil(
            *state,
            [&] {
                image = main->grab().toImage().convertToFormat(QImage::Format_RGB32);
                return check(image);
            },
            5s);
    };

    struct Mode {
        const char* Prompt;
        int16_t DisplayMode;
        std::function<bool(const QImage&)> Drawn;
    };
    const Mode modes[] = {
        {"Spectrogram", 2,
         [](const QImage& i) {
             // Some 20 rows of waterfall, and the colour bar in the panel.
             return HeatPixels(i) > 199 * 20 && test::Pixel(i, 95, 65) == qRgb(255, 0, 0);
         }},
        {"Frequency vs. RSSI Histogram", 3,
         [](const QImage& i) {
             return test::CountColour(i, PLOT_DATA_RECT, PERSISTENCE_FILL) > 10000 &&
                    test::CountColour(i, PLOT_DATA_RECT, qRgb(192, 192, 192)) +
                            test::CountColour(i, PLOT_DATA_RECT, qRgb(255, 255, 255)) >
                        150;
         }},
        {"Frequency vs. Occurences", 4,
         [](const QImage& i) {
             return test::CountColour(i, PLOT_DATA_RECT, HISTOGRAM_FILL) > 10000 &&
                    test::CountColour(i, {30, 72, 230, 193}, qRgb(255, 255, 255)) > 150;
         }},
        {"Return to main screen", 1, [](const QImage& i) { return test::TraceColumns(i) > 150; }},
    };
    for (const Mode& mode : modes) {
        SCOPED_TRACE(mode.Prompt);
        QAction* button = CommandButton(*frame, mode.Prompt);
        ASSERT_NE(button, nullptr);
        button->trigger();
        EXPECT_EQ(state->DisplayMode, mode.DisplayMode);
        EXPECT_TRUE(shown(mode.Drawn));
    }

    // TRIGGER in the menu, then GO at the panel's default level.
    Tap(*main, test::CentreOf(MenuButtonRect(2, 0)));
    EXPECT_EQ(state->TriggerState, TRIGGER_NORMAL);
    const int16_t level = state->TriggerLevel;
    Tap(*main, test::CentreOf(TRIGGER_BUTTONS[3]));
    EXPECT_EQ(state->AcqMode, ACQ_TRIGGERED);
    // A triggered segment carries the level it fired at.
    EXPECT_TRUE(PumpUntil(
        *state, [&] { return GetI16(state->TrigReport) == level; }, 10s))
        << "no trigger at " << level << " dBm";
    EXPECT_EQ(state->UnaskedTriggeredSegments, 0u);
    EXPECT_EQ(state->SetSpanMHz, 20.0);
    // The view commands are refused while triggered.
    CommandButton(*frame, "Spectrogram")->trigger();
    EXPECT_EQ(state->DisplayMode, 1);

    Tap(*main, test::CentreOf(TRIGGER_BUTTONS[4]));
    EXPECT_EQ(state->TriggerState, TRIGGER_NORMAL);
    EXPECT_EQ(state->AcqMode, ACQ_NORMAL);
    EXPECT_TRUE(PumpUntil(
        *state, [&] { return board.Snapshot().AcqMode == ACQ_NORMAL; }, 3s));
    // Stray triggered segments still in flight are dropped, not taken.
    EXPECT_TRUE(PumpUntil(
        *state, [&] { return state->SweepComplete != 0; }, 3s));
    EXPECT_EQ(state->TriggerState, TRIGGER_NORMAL);
    CommandButton(*frame, "Spectrogram")->trigger();
    EXPECT_EQ(state->DisplayMode, 2);
}

}  // namespace
}  // namespace tq
