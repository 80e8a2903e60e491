// A recording played inside the analyzer, with no pseudo-terminal: the start
// screen shows the recorded ranges, the recorded sweeps are drawn at their
// pace, the space bar's pause holds the picture and a step goes back in the
// recording; commands are answered without retuning, and a damaged file
// plays up to its fault and says where it stopped.
#include <gtest/gtest.h>

#include <QApplication>
#include <QImage>
#include <QStatusBar>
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
#include "shell/ReplayControl.h"
#include "shell/StartScreenLayout.h"
#include "shell/StatusStrip.h"
#include "shell/TarnquillApp.h"
#include "shell/TarnquillView.h"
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

constexpr int SECONDS = 30;
constexpr int POINTS = 400;

// The carrier's point in the sweeps of a recorded second: it moves 10
// points a second, so the picture tells which second is shown.
int CarrierPoint(int second) { return 10 * second; }

// Thirty seconds of 400-point sweeps over 2400-2420 MHz, four a second in two
// segments each, a status record a second from 12:04:01 on.
test::CLogBuilder Recording(int seconds = SECONDS) {
    test::CLogBuilder log({12, 18, 26, 12, 4, 0}, "2.41", "QZ000123");
    std::vector<int16_t> half(POINTS / 2);
    for (int second = 1; second <= seconds; ++second) {
        for (int sweep = 0; sweep < 4; ++sweep) {
            for (uint32_t part = 0; part < 2; ++part) {
                for (int i = 0; i < POINTS / 2; ++i) {
                    const int point = static_cast<int>(part) * POINTS / 2 + i;
                    half[i] = static_cast<int16_t>(
                        point == CarrierPoint(second) ? -45 * 16 : (-80 - point % 7) * 16);
                }
                log.Segment(48000, POINTS, 1, 1600, 48000 + POINTS / 2 * part, half);
            }
        }
        log.Status({12, 18, 26, 12, 4, static_cast<uint8_t>(second)});
    }
    return log;
}

// The point of live trace 1's highest level (under the state lock).
int PeakPoint(const CAnalyzerState& state) {
    int best = 0;
    for (int i = 1; i < POINTS; ++i) {
        if (state.TraceRecord[0].Level[i] > state.TraceRecord[0].Level[best]) best = i;
    }
    return best;
}

struct CInAppReplay {
    explicit CInAppReplay(const test::CLogBuilder& log, double speed = 4.0) {
        test::EnsureGuiApp();
        Path = Folder.File("survey.qz");
        test::WriteBytes(Path, log.Bytes);
        auto source = std::make_unique<CReplaySource>();
        Opened = source->Open({Path, speed, false, 0.0}, Error);
        if (!Opened) return;
        App = std::make_unique<CTarnquillApp>(
            *State, Dispatcher,
            CSettingsActions{ApplyFactoryDefaults, SaveSettingsGroup, LoadSettingsGroup},
            std::make_unique<CQtSettingsStore>(SettingsDir.filePath("s.ini").toStdString()));
        Opened = App->InitReplay(std::move(source), {20ms, 1000ms, 20ms});
    }
    std::string Strip() const { return App->Frame()->StatusStrip()->Shown().toStdString(); }
    // Brings the board up and taps FACTORY DEFAULT: the main view.
    CMain* ToMainView() {
        auto* start = dynamic_cast<CTarnquillView*>(App->Frame()->ActiveView());
        if (start == nullptr) return nullptr;
        const bool up = PumpUntil(
            *State,
            [&] {
                return QApplication::overrideCursor() == nullptr && State->CoverageCount == 2 &&
                       State->AcqMode == ACQ_NORMAL;
            },
            5s);
        if (!up) return nullptr;
        StartImage = start->grab().toImage().convertToFormat(QImage::Format_RGB32);
        const CScreenRect& choice = FACTORY_DEFAULT_RECT;
        Tap(*start, {(choice.Left + choice.Right) / 2, (choice.Top + choice.Bottom) / 2});
        return dynamic_cast<CMain*>(App->Frame()->ActiveView());
    }

    test::CTempFolder Folder;
    std::string Path;
    QTemporaryDir SettingsDir;
    std::unique_ptr<test::CInterceptingState> State = test::MakeState<test::CInterceptingState>();
    CDispatchSink Dispatcher{*State};
    std::unique_ptr<CTarnquillApp> App;
    QImage StartImage;
    std::string Error;
    bool Opened = false;
};

TEST(InAppReplay, PlaysTheRecordingAsABoardWithPauseAndSteps) {
    CInAppReplay replay(Recording());
    ASSERT_TRUE(replay.Opened) << replay.Error;
    CAnalyzerState& state = *replay.State;
    IReplayControl* control = replay.App->ReplayControl();
    ASSERT_NE(control, nullptr);
    CMain* main = replay.ToMainView();
    ASSERT_NE(main, nullptr);
    {
        CStateLockGuard hold(state.SweepLock);
        EXPECT_STREQ(state.FirmwareVersion, "2.41");
        EXPECT_STREQ(state.SerialNumber, "QZ000123");
        EXPECT_EQ(state.CoverageStart[1], 98000u);
        EXPECT_EQ(state.CoverageStop[1], 99800u);
    }
    for (int i = 0; i < 3; ++i) {
        const CScreenRect line = RangeLineRect(i);
        const int ink =
            test::CountColour(replay.StartImage, {1, line.Top, 239, line.Bottom}, qRgb(0, 0, 0));
        EXPECT_EQ(ink > 50, i < 2) << "range line " << i << ": " << ink << " black pixels";
    }

    // The recorded sweeps are drawn, the carrier moving on with the seconds.
    QImage image;
    EXPECT_TRUE(PumpUntil(
        state,
        [&] {
            image = main->grab().toImage().convertToFormat(QImage::Format_RGB32);
            return state.Bins() == POINTS &&
                   TraceColumns(image) >= PLOT_DATA_RECT.Right - PLOT_DATA_RECT.Left - 1 &&
                   PeakPoint(state) >= CarrierPoint(8);
        },
        10s))
        << TraceColumns(image) << " columns with trace 1";
    EXPECT_EQ(replay.Strip().rfind("Replay: survey.qz  12:04:", 0), 0u) << replay.Strip();

    // A command is answered at once, and plays on as recorded.
    const std::vector<uint8_t> plan = {0x40, 0x7E, 0x01, 0, 0x90, 0x01, 0, 0, 1, 0, 0x40, 0x06};
    {
        CStateLockGuard hold(state.SweepLock);
        EXPECT_EQ(state.SendCommand(CMD_SWEEP, plan.data(), static_cast<int>(plan.size())), 1);
    }
    EXPECT_TRUE(PumpUntil(
        state,
        [&] { return replay.Strip().rfind("a replay cannot retune - Replay: survey.qz", 0) == 0; },
        2s))
        << replay.Strip();

    // Paused, the picture stays on one recorded second.
    control->TogglePause();
    int pausedAt = 0;
    PumpUntil(
        state, [&] { return false; }, 400ms);  // what was on the way is drawn
    {
        CStateLockGuard hold(state.SweepLock);
        pausedAt = PeakPoint(state);
    }
    EXPECT_NE(replay.Strip().find("Replay paused: survey.qz  12:04:"), std::string::npos)
        << replay.Strip();
    EXPECT_FALSE(PumpUntil(
        state, [&] { return PeakPoint(state) != pausedAt; }, 1500ms))
        << "the picture moved while paused";

    // Ten seconds back, the carrier is ten seconds' worth further down.
    control->Step(-10.0);
    control->TogglePause();
    EXPECT_TRUE(PumpUntil(
        state,
        [&] {
            const int peak = PeakPoint(state);
            return peak < pausedAt - CarrierPoint(5) && peak > pausedAt - CarrierPoint(13);
        },
        3s))
        << "paused at point " << pausedAt;
    EXPECT_EQ(replay.Strip().find("paused"), std::string::npos) << replay.Strip();
    // Playing on: the carrier moves up again.
    int steppedTo = 0;
    {
        CStateLockGuard hold(state.SweepLock);
        steppedTo = PeakPoint(state);
    }
    EXPECT_TRUE(PumpUntil(
        state, [&] { return PeakPoint(state) > steppedTo + 20; }, 3s));
}

TEST(InAppReplay, ADamagedFilePlaysUpToItsFaultAndSaysWhere) {
    test::CLogBuilder log = Recording(3);
    const size_t fault = log.Size();
    log.Bytes.insert(log.Bytes.end(), {LOG_STATUS, 3, 0, 1, 2, 3});  // a status of 3 bytes
    const test::CLogBuilder rest = Recording(5);
    log.Bytes.insert(log.Bytes.end(), rest.Bytes.begin() + static_cast<long>(fault),
                     rest.Bytes.end());
    CInAppReplay replay(log, 8.0);
    ASSERT_TRUE(replay.Opened) << replay.Error;
    CMain* main = replay.ToMainView();
    ASSERT_NE(main, nullptr);
    const std::string stopped = "Replay stopped: survey.qz  12:04:02 (100 %): damaged at offset " +
                                std::to_string(fault) + ": ";
    EXPECT_TRUE(PumpUntil(
        *replay.State, [&] { return replay.Strip().find(stopped) != std::string::npos; }, 5s))
        << replay.Strip();
    CStateLockGuard hold(replay.State->SweepLock);
    // The last second before the fault was drawn; nothing after it.
    EXPECT_EQ(PeakPoint(*replay.State), CarrierPoint(3));
}

}  // namespace
}  // namespace tq
