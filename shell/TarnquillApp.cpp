/*
 * Wires the program together and runs its life cycle. The constructor connects panels, commands
 * and recording to the shared state; InitInstance or InitReplay then builds the frame, creates the
 * link session and starts it through StartLink. Reports from the link reach the widgets through
 * UiWork, and BringUpEnded closes the waiting phase. ExitInstance stops the link before the
 * destructor takes down the frame and the session.
 */
#include "shell/TarnquillApp.h"

#include <QApplication>
#include <QScreen>
#include <chrono>
#include <cstdio>

#include "engine/AnalyzerState.h"
#include "link/LinkSession.h"
#include "link/SerialLine.h"
#include "link/WakePlan.h"
#include "persistence/QtSettingsStore.h"
#include "persistence/SettingsGroups.h"
#include "persistence/SettingsWriter.h"
#include "shell/AboutDialog.h"
#include "shell/BandInfoDialog.h"
#include "shell/CommandTable.h"
#include "shell/DesktopSettings.h"
#include "shell/MainFrame.h"
#include "shell/MainView.h"
#include "shell/StatusStrip.h"
#include "shell/TarnquillView.h"
#include "shell/ViewCapture.h"
#include "shell/WindowScale.h"
#include "touch/DisplayModePanels.h"
#include "touch/GraphZoom.h"
#include "touch/KeypadHandler.h"
#include "touch/MeasurementPanels.h"
#include "touch/SurveyPanels.h"

namespace tq {

// The members are built in the header's order, and several get callbacks that capture this. Link
// and MainFrame are still null here and stay so until one of the Init methods runs, which is why
// the callbacks look them up when called and test them.
CTarnquillApp::CTarnquillApp(CAnalyzerState& state, IFrameSink& sink, CSettingsActions settings,
                             std::unique_ptr<ISettingsStore> store)
    : State(state),
      Sink(sink),
      Settings(std::move(settings)),
      Store(std::move(store)),
      Dialogs(state),
      Recording(state, Dialogs,
                [](bool on) {
                    // Override cursors stack in Qt, so each switch on needs exactly one switch
                    // off.
                    if (on) {
                        QApplication::setOverrideCursor(Qt::WaitCursor);
                    } else {
                        QApplication::restoreOverrideCursor();
                    }
                }),
      Panel(state, Sound),
      Menu(Panel, &Dialogs),
      PaintPass(Panel, Menu),
      Shutdown(state, Dialogs,
               {[this] { Recording.CloseForShutdown(); },
                [this] {
                    // The bring-up may be waiting for a message on this thread.
                    Dialogs.StopWaiting();
                    if (Link) Link->CloseLine();
                },
                [this] {
                    if (MainFrame) MainFrame->close();
                }}),
      Commands(state, Panel, Sound, Settings),
      Snapshot(state, Dialogs, Sound, CSnapshotCounter(), [this] { return CaptureActiveView(); }),
      Plot(state.PlotMarkers),
      MainViewPainter(state, Plot, PaintPass) {
    // A QSettings built without names takes these two, so they are set before the default store is
    // made.
    QCoreApplication::setOrganizationName(COMPANY_KEY);
    QCoreApplication::setApplicationName(APPLICATION_NAME);
    // Saves come from the receiver thread too: they go to a writer of their
    // own, so no save waits on the disk or writes an unchanged value.
    if (!Store) Store = std::make_unique<CQtSettingsStore>();
    // The writer takes over the real store and replaces it in Store. The state gets its pointer
    // only afterwards, so that saves go through the writer.
    Store = std::make_unique<CSettingsWriter>(std::move(Store), SettingsValueNames());
    State.SettingsStore = Store.get();
    // The program writes trace levels only through the ingestion and
    // ClearTraceLevels, which record what they wrote: a segment's paint pass
    // may redraw that alone.
    State.LevelChanges.Tracked = true;
    InstallMeasurementPanels(Panel);
    InstallKeypadHandler(Panel, Dialogs);
    InstallDisplayModes(Panel, MainViewPainter);
    Commands.Hooks[ID_RECORD_START] = [this] { Recording.StartRecording(); };
    Commands.Hooks[ID_RECORD_STOP] = [this] { Recording.StopRecording(); };
    Commands.WriteTimeMark = [this](uint32_t value) { Recording.WriteTimeMark(value); };
    MainViewPainter.SetLogFileLength(&Recording);
    InstallSurveyPanels(Panel);
    Commands.Hooks[ID_SNAPSHOT] = [this] { Snapshot.TakeSnapshot(); };
    Commands.Hooks[ID_APP_ABOUT] = [this] {
        CAboutDialog about(MainFrame.get());
        RunModal(State, about);
    };
    Commands.Hooks[ID_VIEW_BANDS] = [this] {
        CBandInfoDialog bands(BandInformationLines(State), MainFrame.get());
        RunModal(State, bands);
    };
}

CTarnquillApp::~CTarnquillApp() {
    // The link stops while all it uses still exists. The frame goes before the session, because
    // its start view holds a callback that asks Link for progress.
    ExitInstance();
    MainFrame.reset();
    Link.reset();
    // The state is not owned here and outlives this object, so it must not keep a pointer to the
    // store. A store someone else has set since is left alone.
    if (State.SettingsStore == Store.get()) State.SettingsStore = nullptr;
}

CFormView* CTarnquillApp::CreateView(EViewClass view, QWidget* parent) {
    if (view == EViewClass::Start) {
        // Dereferences MainFrame, so no start view may be requested before BuildFrame has stored
        // the frame.
        return new CTarnquillView(State, Sound, Settings, *MainFrame, Shutdown, parent);
    }
    // From here on a segment's latency shows on the screen.
    if (Link) Link->Receiver().SetWakeSlack(std::chrono::microseconds(WAKE_SLACK_FOR_SCREEN_US));
    CTapTargets taps;
    taps.MenuTap = [this](int x, int y) { Menu.MenuTap(x, y); };
    taps.GraphTap = [this](int x, int y) { OnGraphTap(Panel, x, y); };
    auto* main = new CMain(
        State, Panel, std::move(taps),
        [this](qreal scale, QRegion& touched) -> const QImage& {
            const QImage& frame = MainViewPainter.DrawMainView(scale);
            // Read after the drawing, so the region belongs to the frame being returned.
            touched = MainViewPainter.Touched().Region();
            return frame;
        },
        Sound, Shutdown, parent);
    main->WriteStatusRecord = [this] { Recording.WriteStatusRecord(); };
    return main;
}

bool CTarnquillApp::InitInstance(const std::string& device, CBringUpTiming timing,
                                 std::function<std::string()> search) {
    if (!BuildFrame()) return false;
    Link = std::make_unique<CLinkSession>(State, Sink, Dialogs, device, timing);
    // Handed over before StartLink, which sets the bring-up going.
    if (search) Link->SetDeviceSearch(std::move(search));
    StartLink();
    return true;
}

bool CTarnquillApp::InitReplay(std::unique_ptr<CReplaySource> source, CBringUpTiming timing) {
    if (!BuildFrame()) return false;
    // The player is destroyed after the frame, so its text callback has to allow for a frame that
    // is gone.
    Replay = std::make_unique<CReplayPlayer>(std::move(source), [this](const std::string& text) {
        if (MainFrame) MainFrame->ShowStripText(text);
    });
    // Space, Left and Right drive the recording.
    MainFrame->SetReplayControl(Replay.get());
    // The session reads the player's pipe where InitInstance gives it a device, so the player has
    // to exist first.
    Link = std::make_unique<CLinkSession>(State, Sink, Dialogs, Replay->Pipe(), Replay->Name(),
                                          timing);
    StartLink();
    Replay->Refresh();
    return true;
}

bool CTarnquillApp::BuildFrame() {
    MainFrame = std::make_unique<CMainFrame>(
        State, Commands,
        [this](EViewClass view, QWidget* parent) { return CreateView(view, parent); });
    Dialogs.SetOwner(MainFrame.get());
    Sound.Prepare();
    MainFrame->WritePendingLog = [this] { Recording.WritePending(); };
    MainFrame->ChangeScale = [this](EKeyAction key) { ChangeScale(key); };
    // On failure the frame object stays but Link is still null; ExitInstance and the destructor
    // cope with that.
    if (!MainFrame->OnCreate()) return false;
    MainFrame->setWindowTitle(MAIN_WINDOW_TITLE);
    return true;
}

void CTarnquillApp::StartLink() {
    // Taken back in BringUpEnded, once the session reports that the bring-up is over.
    QApplication::setOverrideCursor(Qt::WaitCursor);
    // The start screen draws no segment: the receiver may wake late and once.
    Link->Receiver().SetWakeSlack(std::chrono::microseconds(WAKE_SLACK_UNWATCHED_US));
    Link->SetReports({[](const std::string& line) {
                          // One line a device tried, for a user starting it from a terminal.
                          std::fprintf(stderr, "tarnquill: %s\n", line.c_str());
                      },
                      [this](const std::string& text) {
                          // Widgets may be touched on the UI thread only, so the text is posted
                          // there. It is converted and captured by value because the reference may
                          // not last until the work runs, and the frame is tested again at that
                          // time.
                          UiWork.Post([this, text = QString::fromStdString(text)] {
                              if (MainFrame)
                                  MainFrame->StatusStrip()->SetText(EStatusSource::Link, text);
                          });
                      }});
    Link->StartBringUp([this] { UiWork.Post([this] { BringUpEnded(); }); });
    // Installed once the session runs: the notice follows its phase and
    // progress from the first picture on.
    if (auto* start = dynamic_cast<CTarnquillView*>(MainFrame->FindView(EViewClass::Start))) {
        start->SetConnectingStatus([this]() -> std::optional<CConnectingStatus> {
            // An empty status ends the connecting notice: StartScreenContent then takes the
            // board's facts instead.
            if (!Link || Link->Phase() == EBringUpPhase::Ended) return std::nullopt;
            const int rate = Link->Phase() == EBringUpPhase::TryingFallbackRate ? LINE_RATE_FALLBACK
                                                                                : LINE_RATE_FAST;
            return CConnectingStatus{rate, Link->Progress()};
        });
    }
    // These platforms draw straight to the display without a window system, so the window takes
    // the whole screen.
    const QString platform = QGuiApplication::platformName();
    if (platform == QLatin1String("linuxfb") || platform == QLatin1String("eglfs")) {
        MainFrame->showFullScreen();
    } else {
        MainFrame->show();
    }
    // Keys reach the window at once, with or without a window manager to
    // give it the focus.
    MainFrame->activateWindow();
    MainFrame->raise();
    MainFrame->setFocus(Qt::ActiveWindowFocusReason);
}

void CTarnquillApp::ChangeScale(EKeyAction key) {
    // A change already under way blocks further ones while the window closes.
    if (!MainFrame || Rescale) return;
    // Starting again would end the recording.
    if (State.Logging != 0) return Dialogs.ShowMessage(SCALE_REFUSED_WHILE_RECORDING);
    const double running = RunningScale();
    const QScreen* screen = MainFrame->screen();
    // Qt reports sizes divided by the running scale, so multiplying undoes it: 960 by 540 at scale
    // 2 is 1920 by 1080.
    if (screen == nullptr) return;
    // The screen as it is at scale 1.
    const QSize available = (QSizeF(screen->availableGeometry().size()) * running).toSize();
    std::optional<double> next;
    if (key != EKeyAction::ScaleReset) {
        const double stepped =
            StepWindowScale(running, key == EKeyAction::ScaleUp ? 1 : -1, available);
        // Nothing is stored or restarted when the step leaves the scale where it is.
        if (stepped == running) return;
        next = stepped;
    }
    CDesktopSettings().SetWindowScale(next);
    // After a reset the stored choice is already cleared, so this gives the scale a fresh start
    // would pick. If that is the running one, only the restart is left out.
    if (!next && ChooseWindowScale(available) == running) return;
    // Set before the close, so that ScaleChange can tell the caller why the program ended.
    Rescale = CScaleChange{next};
    MainFrame->close();
}

void CTarnquillApp::BringUpEnded() {
    QApplication::restoreOverrideCursor();
    if (MainFrame && MainFrame->ActiveView()) MainFrame->ActiveView()->Refresh();
}

QImage CTarnquillApp::CaptureActiveView() const {
    CFormView* active = MainFrame ? MainFrame->ActiveView() : nullptr;
    // Only the main view has a frame kept by MainViewPainter; for another view, or none, null is
    // passed.
    const bool main = active != nullptr && active == MainFrame->FindView(EViewClass::Main);
    return CaptureView(active, main ? &MainViewPainter.Frame() : nullptr);
}

void CTarnquillApp::ExitInstance() {
    // Waiting ends before Stop, since a bring-up thread may be held up by a message this thread
    // would have to show. The null tests let the destructor call this again after an earlier exit.
    Dialogs.StopWaiting();
    if (Link) Link->Stop();
    if (State.MainWindow == MainFrame.get()) State.MainWindow = nullptr;
}

}  // namespace tq
