// The main frame: its command bar, the switch to the main view, the posted
// messages and the ways it closes.
#include <gtest/gtest.h>

#include <QAction>
#include <QCoreApplication>
#include <QPainter>
#include <QToolBar>
#include <algorithm>
#include <atomic>
#include <chrono>
#include <functional>
#include <thread>

#include "shell/CommandTable.h"
#include "shell/FrameCommands.h"
#include "shell/KeyBindings.h"
#include "shell/MainFrame.h"
#include "shell/MainView.h"
#include "shell/ShellTestSupport.h"
#include "shell/TarnquillView.h"
#include "tests/support/RecordingMessageBox.h"
#include "tests/support/StateFactory.h"
#include "touch/ControlPanel.h"

namespace tq {
namespace {

struct CFrameFixture {
    CFrameFixture()
        : Shutdown(*State, Messages, {}),
          Panel(*State, Sound),
          Commands(*State, Panel, Sound, Settings.Actions()) {
        test::EnsureGuiApp();
        Image.fill(Qt::black);
        // The start view branch dereferences Frame, which stays null until make_unique has
        // returned. The factory must therefore not be called from the CMainFrame constructor.
        Frame = std::make_unique<CMainFrame>(
            *State, Commands, [this](EViewClass view, QWidget* parent) -> CFormView* {
                if (view == EViewClass::Start) {
                    return new CTarnquillView(*State, Sound, Settings.Actions(), *Frame, Shutdown,
                                              parent);
                }
                return new CMain(
                    *State, Panel, {},
                    [this](qreal, QRegion&) -> const QImage& {
                        // Both arguments are ignored: the picture changes only where a test draws
                        // on Image. It is returned by reference, so Image has to outlive the view.
                        ++Composed;
                        if (OnCompose) OnCompose();
                        return Image;
                    },
                    Sound, Shutdown, parent);
            });
    }
    // Destroys the frame while the state, sound sink, shutdown and image that its views refer to
    // still exist.
    ~CFrameFixture() { Frame.reset(); }

    // The frame created and shown, past the start screen on the main view.
    bool ShowMainView() {
        if (!Frame->OnCreate()) return false;
        // Calls the stylus handler directly at the point that leaves the start screen. The cast is
        // unchecked and relies on the start view being active right after OnCreate.
        static_cast<CTarnquillView*>(Frame->ActiveView())->OnStylusDown(30, 225);
        Frame->show();
        // Lets the events queued by showing the window run before a test takes its baseline of
        // Composed.
        QCoreApplication::processEvents();
        return true;
    }

    std::unique_ptr<CAnalyzerState> State = test::MakeState();
    test::CCountingSoundSink Sound;
    test::CSettingsRecorder Settings;
    test::CRecordingMessageBox Messages;
    CBatteryShutdown Shutdown;
    CControlPanel Panel;
    CFrameCommands Commands;
    QImage Image{240, 268, QImage::Format_RGB32};
    int Composed = 0;
    // Optional hook, run after Composed is raised and before the image is handed over; empty by
    // default.
    std::function<void()> OnCompose;
    test::CPaintWatch PaintWatch;
    // Declared last because members are built in order: the objects the frame and its views refer
    // to must exist first.
    std::unique_ptr<CMainFrame> Frame;
};

TEST(MainFrame, CommandBarCarriesTheNineButtonsWithTheirPrompts) {
    CFrameFixture fixture;
    ASSERT_TRUE(fixture.Frame->OnCreate());
    EXPECT_EQ(fixture.State->MainWindow, fixture.Frame.get());
    std::vector<QAction*> buttons;
    for (QAction* action : fixture.Frame->CommandBar()->actions()) {
        // Actions without an icon are not buttons and would shift the indexes used below.
        if (!action->icon().isNull()) buttons.push_back(action);
    }
    ASSERT_EQ(buttons.size(), 10u);  // the nine commands and the close control
    int k = 0;
    for (const CCommandEntry& entry : FrameCommandTable()) {
        // Skipped entries do not advance k, so the buttons must stand in the same order as the
        // table entries that have a toolbar cell.
        if (entry.ToolbarCell == NO_TOOLBAR_CELL) continue;
        SCOPED_TRACE(entry.Id);
        EXPECT_EQ(buttons[k]->statusTip(), QString::fromUtf8(entry.Prompt));
        // The tool tip is the prompt with the command's key.
        const QString key = QString::fromLatin1(CommandKeyName(entry.Id));
        EXPECT_FALSE(key.isEmpty());
        // An entry with an empty prompt shows the key alone, without brackets.
        EXPECT_EQ(buttons[k]->toolTip(),
                  entry.Prompt[0] == '\0' ? key : QStringLiteral("%1 (%2)").arg(entry.Prompt, key));
        ++k;
    }
    // Buttons 0 to 8 matched a table entry; the one left at index 9 has none.
    EXPECT_EQ(k, 9);

    // The spectrogram button runs the display-mode selection.
    buttons[1]->trigger();
    EXPECT_EQ(fixture.State->DisplayMode, 2);
    EXPECT_EQ(fixture.Sound.Clicks, 1);
}

TEST(MainFrame, MainViewOpensInSpectrumAndTheStartViewStaysAlive) {
    CFrameFixture fixture;
    ASSERT_TRUE(fixture.Frame->OnCreate());
    CFormView* start = fixture.Frame->ActiveView();
    ASSERT_NE(dynamic_cast<CTarnquillView*>(start), nullptr);
    // Sets mode 4 first, so that the 1 found after the switch proves that opening the main view
    // resets the mode.
    fixture.Commands.Execute(ID_VIEW_HISTOGRAM);
    EXPECT_EQ(fixture.State->DisplayMode, 4);

    static_cast<CTarnquillView*>(start)->OnStylusDown(30, 225);
    CFormView* main = fixture.Frame->ActiveView();
    ASSERT_NE(dynamic_cast<CMain*>(main), nullptr);
    EXPECT_EQ(fixture.State->DisplayMode, 1);
    EXPECT_EQ(fixture.Frame->FindView(EViewClass::Start), start);
    // The control ids change over: the view being shown holds FIRST_PANE_ID and the start view,
    // still findable, takes the main view's id. A repeated switch must not swap them back.
    EXPECT_EQ(start->ControlId, MAIN_VIEW_CONTROL_ID);
    EXPECT_EQ(main->ControlId, FIRST_PANE_ID);

    // Asking again changes nothing.
    fixture.Frame->SwitchToView(EViewClass::Main, MAIN_VIEW_CONTROL_ID);
    EXPECT_EQ(fixture.Frame->ActiveView(), main);
    EXPECT_EQ(start->ControlId, MAIN_VIEW_CONTROL_ID);
}

TEST(MainFrame, PostedLogWritesRunOnlyWhileRecording) {
    CFrameFixture fixture;
    ASSERT_TRUE(fixture.Frame->OnCreate());
    int writes = 0;
    fixture.Frame->WritePendingLog = [&] { ++writes; };
    // Posts from a second thread, but the messages are handled in processEvents on this one, so
    // writes can be a plain int. The join ensures that both are queued before events are pumped.
    std::thread receiver([&] {
        fixture.Frame->PostToMainWindow(WM_APP_LOG_WRITE, 6);
        fixture.Frame->PostToMainWindow(WM_APP_REPAINT, 6);
    });
    receiver.join();
    QCoreApplication::processEvents();
    EXPECT_EQ(writes, 0);
    fixture.State->Logging = 1;
    fixture.Frame->PostToMainWindow(WM_APP_LOG_WRITE, 6);
    QCoreApplication::processEvents();
    EXPECT_EQ(writes, 1);
}

// With no board streaming, a display-mode button must still show its mode.
TEST(MainFrame, ADisplayModeCommandRepaintsAtOnce) {
    struct CCase {
        int Command;
        int16_t TriggerState;
        bool Repaints;
    };
    constexpr CCase cases[] = {
        {ID_VIEW_SPECTRUM, 0, true},      {ID_VIEW_SPECTROGRAM, 0, true},
        {ID_VIEW_PERSISTENCE, 0, true},   {ID_VIEW_HISTOGRAM, 16, true},
        {ID_VIEW_SPECTROGRAM, 17, false},  // a triggered display keeps the view
    };
    for (const CCase& c : cases) {
        SCOPED_TRACE(c.Command);
        // A fresh fixture per case keeps the display mode and the trigger state from carrying
        // over.
        CFrameFixture fixture;
        ASSERT_TRUE(fixture.ShowMainView());
        fixture.State->TriggerState = c.TriggerState;
        // Showing the view may already have composed, so what counts is the rise from here, not
        // the total.
        const int before = fixture.Composed;
        fixture.Commands.Execute(c.Command);
        QCoreApplication::processEvents();
        EXPECT_EQ(fixture.Composed > before, c.Repaints);
    }
}

// The view's tick repaints the spectrum in a triggered measurement, so a held
// "-- Triggered --" gives way without a segment to repaint it; other views,
// whose passes add to their histories, are left alone.
TEST(MainFrame, TheTickRepaintsATriggeredSpectrum) {
    struct CCase {
        int16_t TriggerState;
        int16_t Mode;
        bool Repaints;
    };
    // In mode 1 the states 1 and 17 repaint while 16 and 0 do not: the lowest bit decides. With
    // state 1, modes 2 and 4 still do not repaint.
    constexpr CCase cases[] = {
        {1, 1, true}, {17, 1, true}, {16, 1, false}, {0, 1, false}, {1, 2, false}, {1, 4, false},
    };
    for (const CCase& c : cases) {
        SCOPED_TRACE(testing::Message() << c.TriggerState << " in mode " << c.Mode);
        CFrameFixture fixture;
        ASSERT_TRUE(fixture.ShowMainView());
        fixture.State->TriggerState = c.TriggerState;
        fixture.State->DisplayMode = c.Mode;
        // Flushes pending paints, so that a later rise in Composed comes from the tick.
        QCoreApplication::processEvents();
        const int before = fixture.Composed;
        static_cast<CMain*>(fixture.Frame->ActiveView())->OnTimer();
        // A repaint may wait out the pacing interval: allow it far longer.
        const auto end =
            std::chrono::steady_clock::now() + std::chrono::milliseconds(c.Repaints ? 5000 : 100);
        // Ends at the first repaint, so the 5000 ms is just an upper limit. Where no repaint is
        // expected, the full 100 ms passes to give an unwanted one time to appear.
        while (fixture.Composed == before && std::chrono::steady_clock::now() < end) {
            QCoreApplication::processEvents();
        }
        EXPECT_EQ(fixture.Composed > before, c.Repaints);
    }
}

// Repaint messages from a receiver faster than the screen: the view paints
// about as often as the screen refreshes, and last after the last message.
TEST(MainFrame, RepaintMessagesArePacedToTheScreen) {
    CFrameFixture fixture;
    ASSERT_TRUE(fixture.ShowMainView());
    std::atomic<int> posted{0};
    int seenAtLastPaint = 0;
    // Notes how many messages had been posted when the latest paint began.
    fixture.OnCompose = [&] { seenAtLastPaint = posted.load(); };
    const int before = fixture.Composed;
    const auto start = std::chrono::steady_clock::now();
    std::thread receiver([&] {
        for (int i = 0; i < 1000; ++i) {
            // Stored before the post, so a paint triggered by message i sees at least i + 1.
            posted.store(i + 1);
            fixture.Frame->PostToMainWindow(WM_APP_REPAINT, 6);
            std::this_thread::sleep_for(std::chrono::microseconds(500));
        }
    });
    while (posted.load() < 1000) QCoreApplication::processEvents();
    receiver.join();
    // Keeps pumping after the last message, so that a paint held back by the pacing can still
    // happen.
    const auto end = std::chrono::steady_clock::now() + std::chrono::milliseconds(300);
    while (std::chrono::steady_clock::now() < end) QCoreApplication::processEvents();
    const double seconds =
        std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    const int paints = fixture.Composed - before;
    EXPECT_GT(paints, 1);
    // The posts take at least 0.5 s and the wait 0.3 s. For a run of 0.8 s the limit is 48 + 2 =
    // 50 paints for 1000 messages.
    EXPECT_LE(paints, int(seconds * 60.0) + 2) << seconds << " s";
    EXPECT_EQ(seenAtLastPaint, 1000);
}

// Only what the paint pass changed reaches the window, and the window then
// shows exactly the composed frame.
TEST(MainFrame, RepaintsOnlyThePixelsThatChanged) {
    CFrameFixture fixture;
    ASSERT_TRUE(fixture.ShowMainView());
    CFormView* main = fixture.Frame->ActiveView();
    test::CPaintRegionWatch watch;
    main->installEventFilter(&watch);
    struct CCase {
        const char* What;
        QRect Changed;  // filled with a new colour before the repaint
    };
    const CCase cases[] = {
        {"a plot column", QRect(100, 40, 3, 90)},
        {"the status line", QRect(0, 200, 240, 12)},
        {"nothing", QRect()},
    };
    QColor colour(10, 200, 30);
    for (const CCase& c : cases) {
        SCOPED_TRACE(c.What);
        // Earlier paints must be delivered before Painted is cleared, or they would count towards
        // this case.
        QCoreApplication::processEvents();
        watch.Painted = QRegion();
        // The temporary painter ends with this statement, before the view reads the image. An
        // empty rectangle draws nothing.
        QPainter(&fixture.Image).fillRect(c.Changed, colour);
        colour = colour.darker(120);
        fixture.Frame->PostToMainWindow(WM_APP_REPAINT, 6);
        // Past the pacer's frame interval, and until what changed is shown
        // (a loaded machine takes longer).
        const auto least = std::chrono::steady_clock::now() + std::chrono::milliseconds(40);
        const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(10);
        // Waits at least 40 ms even when nothing changed, so a needless paint would be caught.
        // After that it goes on while part of the changed area is unpainted, for 10 s at most.
        while (std::chrono::steady_clock::now() < least ||
               (!(QRegion(c.Changed) - watch.Painted).isEmpty() &&
                std::chrono::steady_clock::now() < end)) {
            QCoreApplication::processEvents();
        }
        EXPECT_TRUE((QRegion(c.Changed) - watch.Painted).isEmpty()) << "all that changed is shown";
        // The limits are 90 rows for the column, 12 for the status line and 1 for no change, so
        // painting all 268 rows fails each case.
        EXPECT_LE(watch.Painted.boundingRect().height(), std::max(c.Changed.height(), 1))
            << "not the whole view";
    }
    // Converted to the format of Image so that the two compare pixel by pixel.
    EXPECT_EQ(main->grab().toImage().convertToFormat(QImage::Format_RGB32), fixture.Image);
}

TEST(MainFrame, MinimizingEndsTheProgram) {
    CFrameFixture fixture;
    ASSERT_TRUE(fixture.Frame->OnCreate());
    fixture.Frame->show();
    QCoreApplication::processEvents();
    // Without this check, a window that never appeared would pass the final test.
    ASSERT_TRUE(fixture.Frame->isVisible());
    fixture.Frame->setWindowState(Qt::WindowMinimized);
    // Several rounds, because handling one event can queue another.
    for (int k = 0; k < 5; ++k) QCoreApplication::processEvents();
    EXPECT_FALSE(fixture.Frame->isVisible());
}

}  // namespace
}  // namespace tq
