// The whole analyzer without a board: the reason in the status strip and on
// standard error, and a board whose device path appears later found from the
// start screen's failure picture and from the main view, as a user plugging
// the adapter in after the start would see it.
#include <gtest/gtest.h>
#include <unistd.h>

#include <QApplication>
#include <QFileInfo>
#include <QImage>
#include <QPainter>
#include <QProcess>
#include <QTemporaryDir>
#include <chrono>
#include <memory>
#include <string>

#include "engine/AnalyzerState.h"
#include "link/DispatchSink.h"
#include "persistence/FactorySettings.h"
#include "persistence/QtSettingsStore.h"
#include "persistence/SettingsGroups.h"
#include "shell/MainFrame.h"
#include "shell/MainView.h"
#include "shell/StartScreenPainter.h"
#include "shell/StatusStrip.h"
#include "shell/TarnquillApp.h"
#include "shell/TarnquillView.h"
#include "sim/BoardRunner.h"
#include "tests/e2e/AnalyzerBoardHarness.h"
#include "tests/support/BoxCloser.h"
#include "tests/support/StateFactory.h"
#include "tests/support/WaitUntil.h"
#include "touch/TouchTestSupport.h"

namespace tq {
namespace {

using namespace std::chrono_literals;
using test::PumpUntil;

std::string StripText(const CMainFrame& frame) {
    return frame.StatusStrip()->Shown().toStdString();
}

// The start view's picture is the one drawn from the state's facts.
bool ShowsTheStateNow(CTarnquillView& start, const CAnalyzerState& state) {
    // The size and format are copied from the view's picture because QImage counts images that
    // differ in either as unequal, whatever their pixels.
    QImage expected(start.Picture().size(), start.Picture().format());
    QPainter painter(&expected);
    PaintStartScreen(painter, StartScreenContent(state, std::nullopt));
    // The painter has to finish before its image is compared.
    painter.end();
    return start.Picture() == expected;
}

// The analyzer in this process; the link's "Cannot Open Connection To
// Board." boxes are closed as they come up.
struct CAnalyzerRun {
    // The settings file lies in the run's own temporary directory, so a run neither reads nor
    // changes the user's settings.
    CAnalyzerRun()
        : State(test::MakeState<test::CInterceptingState>()),
          Dispatcher(*State),
          App(*State, Dispatcher, {ApplyFactoryDefaults, SaveSettingsGroup, LoadSettingsGroup},
              std::make_unique<CQtSettingsStore>(Dir.filePath("s.ini").toStdString())) {}

    // The order of these members matters. They are built from top to bottom: App's initialiser
    // needs Dir, State and Dispatcher, and Dispatcher needs State. They are destroyed in reverse,
    // so App goes while the objects it was given still exist, and Boxes, first in and last out,
    // covers App's whole life.
    test::CBoxCloser Boxes;
    QTemporaryDir Dir;
    std::unique_ptr<test::CInterceptingState> State;
    CDispatchSink Dispatcher;
    CTarnquillApp App;
};

TEST(NoBoard, TheStatusStripSaysWhy) {
    test::EnsureGuiApp();
    struct CCase {
        const char* What;
        bool Silent;  // a board that never answers, else no device at all
        const char* Reason;
    };
    for (const CCase c : {CCase{"no device", false, ": no such device"},
                          CCase{"silent board", true, ": no reply at 115200 or 38400 bit/s"}}) {
        SCOPED_TRACE(c.What);
        // A new run for each case gives it fresh state and an empty directory, so in the first
        // case nothing exists at the link path.
        CAnalyzerRun run;
        const std::string link = run.Dir.filePath("board").toStdString();
        sim::CBoardConfig config = test::AllBandsBoard();
        // The board answers only at 9600, which is neither of the two rates named in the expected
        // reason, so the device opens but no probe gets a reply.
        config.OnlyRate = 9600;
        config.LinkPath = link;
        // Declared outside the branch so that a silent board keeps running until the checks are
        // done; it stays null in the case without a device.
        std::unique_ptr<sim::CBoardRunner> board;
        if (c.Silent) {
            board = std::make_unique<sim::CBoardRunner>(config);
            std::string error;
            ASSERT_TRUE(board->Open(error)) << error;
            board->Start();
        }
        ASSERT_TRUE(run.App.InitInstance(link, {20ms, 300ms, 20ms}));
        CMainFrame& frame = *run.App.Frame();
        // The whole text is compared, path and reason together, so a strip that still shows some
        // earlier message keeps the wait going.
        ASSERT_TRUE(PumpUntil(
            *run.State, [&] { return StripText(frame) == link + c.Reason; }, 10s))
            << StripText(frame);
        EXPECT_EQ(frame.StatusStrip()->toolTip().toStdString(), link + c.Reason);
        EXPECT_LE(frame.StatusStrip()->width(), frame.width()) << "the window keeps its width";
    }
}

// Both programs run as separate processes here, because the line is looked for in the analyzer's
// real standard error.
TEST(NoBoard, EachDeviceTriedHasItsLineOnStandardError) {
    test::EnsureGuiApp();
    QTemporaryDir home;
    ASSERT_TRUE(home.isValid());
    // A board that never answers: the line opens (a missing device would
    // first show its two message boxes), the probe goes unanswered.
    const QString link = home.filePath("board");
    QProcess board;
    board.setProgram(TQ_BOARD_PROGRAM);
    board.setArguments({"--quiet", "--only-rate", "9600", "--link", link});
    board.start();
    ASSERT_TRUE(board.waitForStarted(5000));
    // The analyzer may start only once the link exists, or it would meet a missing device instead
    // of a silent one.
    ASSERT_TRUE(test::WaitUntil([&] { return QFileInfo::exists(link); }, 5s));
    QProcess analyzer;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    // Home, configuration and runtime directories all point into the temporary folder, and the
    // offscreen platform lets the program run without a display.
    env.insert("HOME", home.path());
    env.insert("XDG_CONFIG_HOME", home.filePath("config"));
    env.insert("XDG_RUNTIME_DIR", home.path());
    env.insert("QT_QPA_PLATFORM", "offscreen");
    env.insert("TARNQUILL_PORT", link);
    analyzer.setProcessEnvironment(env);
    analyzer.setProgram(TQ_ANALYZER_PROGRAM);
    analyzer.start();
    ASSERT_TRUE(analyzer.waitForStarted(5000));
    const QByteArray expected =
        "tarnquill: " + link.toUtf8() + ": no reply at 115200 or 38400 bit/s\n";
    QByteArray err;
    const auto end = std::chrono::steady_clock::now() + 30s;
    // Output can arrive in pieces, so it is gathered in err and the whole is searched each time.
    // Every turn waits at most 100 ms before reading, which also lets the 30 s limit be checked
    // regularly.
    while (!err.contains(expected) && std::chrono::steady_clock::now() < end) {
        analyzer.waitForReadyRead(100);
        err += analyzer.readAllStandardError();
    }
    analyzer.kill();
    analyzer.waitForFinished(5000);
    board.kill();
    board.waitForFinished(5000);
    EXPECT_TRUE(err.contains(expected)) << err.toStdString();
    // The count leaves out the path, so a line about another device tried earlier would make it 2.
    EXPECT_EQ(err.count(": no reply at"), 1) << "one line for the one device tried";
}

TEST(BoardFoundLater, ItsRangesShowWithinTwoSecondsOfItsPathAppearing) {
    test::EnsureGuiApp();
    for (const bool mainView : {false, true}) {
        SCOPED_TRACE(mainView ? "from the main view" : "from the start screen's failure picture");
        CAnalyzerRun run;
        const std::string link = run.Dir.filePath("board").toStdString();
        // The board runs from the beginning under its own device path, while the analyzer is given
        // a link path that does not exist yet.
        sim::CBoardRunner board(test::AllBandsBoard());
        std::string error;
        ASSERT_TRUE(board.Open(error)) << error;
        board.Start();
        // No timings are passed, unlike in the status strip test, so the two-second limits are met
        // with the application's own.
        ASSERT_TRUE(run.App.InitInstance(link));
        CMainFrame& frame = *run.App.Frame();
        auto* start = dynamic_cast<CTarnquillView*>(frame.ActiveView());
        ASSERT_NE(start, nullptr);
        CAnalyzerState& s = *run.State;
        ASSERT_TRUE(PumpUntil(
            s, [&] { return QApplication::overrideCursor() == nullptr; }, 10s));
        // The tap leaves the start screen, and the cast to CMain further down confirms it. Without
        // the tap, the start view stays active and its picture is checked instead.
        if (mainView) test::Tap(*start, {120, 120});
        // As a user would, a while after the start.
        PumpUntil(
            s, [] { return false; }, 3s);
        // The predicate above is never true, so that wait lasts its full 3 s. No reply may have
        // come by then, or the later checks would not show that the new path was what brought the
        // board in.
        EXPECT_EQ(s.FirmwareReplied, 0);
        EXPECT_EQ(StripText(frame), link + ": no such device");

        // A single call makes the path appear, already leading to a board that is running, so the
        // two seconds do not include the board's own start.
        ASSERT_EQ(::symlink(board.DevicePath().c_str(), link.c_str()), 0);
        if (mainView) {
            ASSERT_NE(dynamic_cast<CMain*>(frame.ActiveView()), nullptr);
            EXPECT_TRUE(PumpUntil(
                s, [&] { return s.StartupChain.Completed >= 1 && s.SweepComplete == 1; }, 2s))
                << "sweeping within 2 s of the path appearing";
        } else {
            EXPECT_TRUE(PumpUntil(
                s,
                [&] {
                    // The cheap tests come first, so the expected picture is painted only once
                    // three ranges are known and the view has rendered.
                    return s.CoverageCount == 3 && start->Renders() > 0 &&
                           ShowsTheStateNow(*start, s);
                },
                2s))
                << "the ranges on the start screen within 2 s of the path appearing";
        }
        // The strip now gives the path and the rate in place of the reason, for example "board,
        // 115200 bit/s" after the directory.
        EXPECT_TRUE(PumpUntil(
            s, [&] { return StripText(frame) == link + ", 115200 bit/s"; }, 2s))
            << StripText(frame);
        ::unlink(link.c_str());
    }
}

}  // namespace
}  // namespace tq
