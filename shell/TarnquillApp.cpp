#include "shell/TarnquillApp.h"

#include <QApplication>

#include "engine/AnalyzerState.h"
#include "link/LinkSession.h"
#include "link/SerialLine.h"
#include "persistence/QtSettingsStore.h"
#include "shell/MainFrame.h"
#include "shell/MainView.h"
#include "shell/TarnquillView.h"
#include "touch/MeasurementPanels.h"

namespace tq {

CTarnquillApp::CTarnquillApp(CAnalyzerState& state, IFrameSink& sink, CSettingsActions settings,
                             std::unique_ptr<ISettingsStore> store)
    : State(state),
      Sink(sink),
      Settings(std::move(settings)),
      Store(std::move(store)),
      Dialogs(state),
      Panel(state, Sound),
      Menu(Panel),
      PaintPass(Panel, Menu),
      Shutdown(state, Dialogs,
               {{},
                [this] {
                    // The bring-up may be waiting for a message on this thread.
                    Dialogs.StopWaiting();
                    if (Link) Link->CloseLine();
                },
                [this] {
                    if (MainFrame) MainFrame->close();
                }}),
      Commands(state, Panel, Sound, Settings),
      Plot(state.PlotMarkers),
      MainViewPainter(state, Plot, PaintPass) {
    QCoreApplication::setOrganizationName(COMPANY_KEY);
    QCoreApplication::setApplicationName(APPLICATION_NAME);
    if (!Store) Store = std::make_unique<CQtSettingsStore>();
    State.SettingsStore = Store.get();
    InstallMeasurementPanels(Panel);
}

CTarnquillApp::~CTarnquillApp() {
    ExitInstance();
    MainFrame.reset();
    Link.reset();
    if (State.SettingsStore == Store.get()) State.SettingsStore = nullptr;
}

CFormView* CTarnquillApp::CreateView(EViewClass view, QWidget* parent) {
    if (view == EViewClass::Start) {
        auto* start = new CTarnquillView(State, Sound, Settings, *MainFrame, Shutdown, parent);
        start->SetConnectingStatus([this]() -> std::optional<CConnectingStatus> {
            if (!Link || Link->Phase() == EBringUpPhase::Ended) return std::nullopt;
            const int rate = Link->Phase() == EBringUpPhase::TryingFallbackRate ? LINE_RATE_FALLBACK
                                                                                : LINE_RATE_FAST;
            return CConnectingStatus{rate, Link->Progress()};
        });
        return start;
    }
    CTapTargets taps;
    taps.MenuTap = [this](int x, int y) { Menu.MenuTap(x, y); };
    return new CMain(
        State, Panel, std::move(taps),
        [this]() -> const QImage& { return MainViewPainter.DrawMainView(); }, Sound, Shutdown,
        parent);
}

bool CTarnquillApp::InitInstance(const std::string& device, CBringUpTiming timing,
                                 std::function<std::string()> search) {
    MainFrame = std::make_unique<CMainFrame>(
        State, Commands,
        [this](EViewClass view, QWidget* parent) { return CreateView(view, parent); });
    Dialogs.SetOwner(MainFrame.get());
    if (!MainFrame->OnCreate()) return false;
    MainFrame->setWindowTitle(MAIN_WINDOW_TITLE);

    QApplication::setOverrideCursor(Qt::WaitCursor);
    Link = std::make_unique<CLinkSession>(State, Sink, Dialogs, device, timing);
    if (search) Link->SetDeviceSearch(std::move(search));
    Link->StartBringUp([this] {
        QMetaObject::invokeMethod(
            MainFrame.get(), [this] { BringUpEnded(); }, Qt::QueuedConnection);
    });
    const QString platform = QGuiApplication::platformName();
    if (platform == QLatin1String("linuxfb") || platform == QLatin1String("eglfs")) {
        MainFrame->showFullScreen();
    } else {
        MainFrame->show();
    }
    return true;
}

void CTarnquillApp::BringUpEnded() {
    QApplication::restoreOverrideCursor();
    if (MainFrame && MainFrame->ActiveView()) MainFrame->ActiveView()->update();
}

void CTarnquillApp::ExitInstance() {
    Dialogs.StopWaiting();
    if (Link) Link->Stop();
    if (State.MainWindow == MainFrame.get()) State.MainWindow = nullptr;
}

}  // namespace tq
