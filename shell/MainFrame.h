// The main frame: the command bar, the two views one at a time, the two
// messages posted by the receiver thread, and the ways the program ends
// (close control, Ctrl+Q, minimizing).
#pragma once

#include <QEvent>
#include <QMainWindow>
#include <functional>
#include <memory>
#include <string>

#include "engine/MainWindowPoster.h"
#include "shell/KeyBindings.h"
#include "shell/ViewSwitcher.h"

class QStackedWidget;
class QToolBar;

namespace tq {

class CAnalyzerState;
class CFormView;
class CFrameCommands;
class CStatusStrip;
class IReplayControl;

// The Qt event types the two posted messages travel as.
QEvent::Type AppEventType(uint32_t message);

class CMainFrame : public QMainWindow, public IMainWindowPoster, public IViewSwitcher {
public:
    using CViewFactory = std::function<CFormView*(EViewClass, QWidget* parent)>;

    CMainFrame(CAnalyzerState& state, CFrameCommands& commands, CViewFactory createView);
    ~CMainFrame() override;

    // Builds the command bar and the first view and registers the frame as
    // the dispatcher's target; false when the bar cannot be built.
    bool OnCreate();

    void PostToMainWindow(uint32_t message, uintptr_t wParam) override;
    void SwitchToView(EViewClass view, int controlId) override;

    CFormView* ActiveView() const { return Active; }
    CFormView* FindView(EViewClass view) const;
    QToolBar* CommandBar() const { return Bar; }
    // The grey strip under the view; exists once OnCreate has run.
    CStatusStrip* StatusStrip() const { return Strip; }
    // Words for the status strip under the view (a replay's position), over
    // the link's while they are not empty.
    void ShowStripText(const std::string& text);

    // Runs a posted log-write message; set when recording is wired.
    std::function<void()> WritePendingLog;
    // Ctrl+Plus, Ctrl+Minus and Ctrl+0; set by the application.
    std::function<void(EKeyAction)> ChangeScale;

    // The recording played in place of a board, whose keys Space, Left and
    // Right then are; null when a board (or none) is attached.
    void SetReplayControl(IReplayControl* control) { Replay = control; }

    // Does what the key does, as its button or tap would; false when it does
    // nothing here.
    bool RunKey(const CKeyAction& action);

protected:
    void customEvent(QEvent* event) override;
    void changeEvent(QEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

private:
    bool BuildCommandBar();

    CAnalyzerState& State;
    CFrameCommands& Commands;
    CViewFactory CreateView;
    QStackedWidget* Views = nullptr;
    QToolBar* Bar = nullptr;
    CStatusStrip* Strip = nullptr;
    CFormView* Active = nullptr;
    IReplayControl* Replay = nullptr;
    std::vector<std::pair<EViewClass, CFormView*>> Created;
};

}  // namespace tq
