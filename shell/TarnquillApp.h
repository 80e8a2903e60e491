// The application: builds the objects the screens share, the frame with its
// two views, and the receiver link; ends them in order.
#pragma once

#include <functional>
#include <memory>
#include <string>

#include "display/MainViewPainter.h"
#include "display/TracePass.h"
#include "engine/SettingsStore.h"
#include "link/LinkSession.h"
#include "shell/BatteryWatch.h"
#include "shell/FrameCommands.h"
#include "shell/KeyBindings.h"
#include "shell/QtDialogs.h"
#include "shell/QtSoundSink.h"
#include "shell/Recording.h"
#include "shell/ReplayPlayer.h"
#include "shell/ScaleRestart.h"
#include "shell/SettingsActions.h"
#include "shell/SnapshotCommand.h"
#include "shell/TarnquillDoc.h"
#include "shell/ThreadHandOff.h"
#include "touch/ControlPanel.h"
#include "touch/MenuPages.h"
#include "touch/PanelPaintPass.h"

namespace tq {

class CAnalyzerState;
class CFormView;
class CMainFrame;
class IFrameSink;
enum class EViewClass;

constexpr const char* COMPANY_KEY = "Quendalworks";
constexpr const char* APPLICATION_NAME = "Tarnquill";
constexpr const char* MAIN_WINDOW_TITLE = "QDW Tarnquill";
constexpr const char* SCALE_REFUSED_WHILE_RECORDING =
    "Stop the recording first: a new window scale starts the program again.";

class CTarnquillApp {
public:
    // sink: where the receiver thread hands each frame (the dispatcher).
    // store: where the settings groups go (null means the per-user store);
    // from here on it is used from the settings writer's thread only.
    CTarnquillApp(CAnalyzerState& state, IFrameSink& sink, CSettingsActions settings,
                  std::unique_ptr<ISettingsStore> store = nullptr);
    ~CTarnquillApp();
    CTarnquillApp(const CTarnquillApp&) = delete;
    CTarnquillApp& operator=(const CTarnquillApp&) = delete;

    // Shows the frame at once and starts bringing the link up on `device`;
    // false when the frame cannot be built. `search` finds the device again
    // for a reconnect when it came from the card search.
    bool InitInstance(const std::string& device, CBringUpTiming timing = {},
                      std::function<std::string()> search = {});
    // The same with a recording played in place of a board (opened by the
    // caller, so a file that cannot be played is refused before any window).
    bool InitReplay(std::unique_ptr<CReplaySource> source, CBringUpTiming timing = {});
    // The replay's pause and steps, for the keys; null without a replay.
    IReplayControl* ReplayControl() const { return Replay.get(); }
    // Stops the link bring-up and the receiver thread; safe to call twice.
    void ExitInstance();

    CMainFrame* Frame() const { return MainFrame.get(); }
    // The scale the program is to start again at, once it ended for that.
    std::optional<CScaleChange> ScaleChange() const { return Rescale; }

private:
    bool BuildFrame();
    void StartLink();
    CFormView* CreateView(EViewClass view, QWidget* parent);
    void BringUpEnded();
    QImage CaptureActiveView() const;
    // Ctrl+Plus, Ctrl+Minus, Ctrl+0: remembers the choice and ends the
    // program to start again at it.
    void ChangeScale(EKeyAction key);

    CAnalyzerState& State;
    IFrameSink& Sink;
    CSettingsActions Settings;
    CTarnquillDoc Document;
    std::unique_ptr<ISettingsStore> Store;
    CQtSoundSink Sound;
    CQtDialogs Dialogs;
    CRecording Recording;
    CControlPanel Panel;
    CMenuPages Menu;
    CPanelPaintPass PaintPass;
    CBatteryShutdown Shutdown;
    CFrameCommands Commands;
    CSnapshotCommand Snapshot;
    CSpectrumPlot Plot;
    CMainViewPainter MainViewPainter;
    CUiWorkQueue UiWork;  // before Link: its thread posts here until Link is gone
    // Before Link too: the link's receiver thread reads the replay's pipe.
    std::unique_ptr<CReplayPlayer> Replay;
    std::unique_ptr<CLinkSession> Link;
    std::unique_ptr<CMainFrame> MainFrame;
    std::optional<CScaleChange> Rescale;
};

}  // namespace tq
