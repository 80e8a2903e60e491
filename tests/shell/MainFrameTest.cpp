// The main frame: its command bar, the switch to the main view, the posted
// messages and the ways it closes.
#include <gtest/gtest.h>

#include <QAction>
#include <QCoreApplication>
#include <QToolBar>
#include <thread>

#include "shell/CommandTable.h"
#include "shell/FrameCommands.h"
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
        Frame = std::make_unique<CMainFrame>(
            *State, Commands, [this](EViewClass view, QWidget* parent) -> CFormView* {
                if (view == EViewClass::Start) {
                    return new CTarnquillView(*State, Sound, Settings.Actions(), *Frame, Shutdown,
                                              parent);
                }
                return new CMain(
                    *State, Panel, {},
                    [this]() -> const QImage& {
                        ++Composed;
                        return Image;
                    },
                    Sound, Shutdown, parent);
            });
    }
    ~CFrameFixture() { Frame.reset(); }

    std::unique_ptr<CAnalyzerState> State = test::MakeState();
    test::CCountingSoundSink Sound;
    test::CSettingsRecorder Settings;
    test::CRecordingMessageBox Messages;
    CBatteryShutdown Shutdown;
    CControlPanel Panel;
    CFrameCommands Commands;
    QImage Image{240, 268, QImage::Format_RGB32};
    int Composed = 0;
    std::unique_ptr<CMainFrame> Frame;
};

TEST(MainFrame, CommandBarCarriesTheNineButtonsWithTheirPrompts) {
    CFrameFixture fixture;
    ASSERT_TRUE(fixture.Frame->OnCreate());
    EXPECT_EQ(fixture.State->MainWindow, fixture.Frame.get());
    std::vector<QAction*> buttons;
    for (QAction* action : fixture.Frame->CommandBar()->actions()) {
        if (!action->icon().isNull()) buttons.push_back(action);
    }
    ASSERT_EQ(buttons.size(), 10u);  // the nine commands and the close control
    int k = 0;
    for (const CCommandEntry& entry : FrameCommandTable()) {
        if (entry.ToolbarCell == NO_TOOLBAR_CELL) continue;
        SCOPED_TRACE(entry.Id);
        EXPECT_EQ(buttons[k]->statusTip(), QString::fromUtf8(entry.Prompt));
        EXPECT_EQ(buttons[k]->toolTip().isEmpty(), entry.Prompt[0] == '\0');
        ++k;
    }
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
    fixture.Commands.Execute(ID_VIEW_HISTOGRAM);
    EXPECT_EQ(fixture.State->DisplayMode, 4);

    static_cast<CTarnquillView*>(start)->OnStylusDown(30, 225);
    CFormView* main = fixture.Frame->ActiveView();
    ASSERT_NE(dynamic_cast<CMain*>(main), nullptr);
    EXPECT_EQ(fixture.State->DisplayMode, 1);
    EXPECT_EQ(fixture.Frame->FindView(EViewClass::Start), start);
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

TEST(MainFrame, MinimizingEndsTheProgram) {
    CFrameFixture fixture;
    ASSERT_TRUE(fixture.Frame->OnCreate());
    fixture.Frame->show();
    QCoreApplication::processEvents();
    ASSERT_TRUE(fixture.Frame->isVisible());
    fixture.Frame->setWindowState(Qt::WindowMinimized);
    for (int k = 0; k < 5; ++k) QCoreApplication::processEvents();
    EXPECT_FALSE(fixture.Frame->isVisible());
}

}  // namespace
}  // namespace tq
