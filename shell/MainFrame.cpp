/*
 * Routes buttons, shortcuts, keys and posted messages to the frame commands, the replay control or
 * the active view. Commands run with the state lock held, while keys for a view's own controls are
 * passed on without it. Views are made on first use, kept in Created and shown one at a time;
 * Active is the one that receives repaints and keys. OnCreate must run before the frame is used,
 * since it builds the bar, strip and view stack and registers the frame in the state. The
 * destructor takes that registration back.
 */
#include "shell/MainFrame.h"

#include <QAction>
#include <QBitmap>
#include <QCoreApplication>
#include <QKeyEvent>
#include <QShortcut>
#include <QStackedWidget>
#include <QStatusBar>
#include <QStyle>
#include <QToolBar>
#include <QWindowStateChangeEvent>

#include "engine/AnalyzerState.h"
#include "resources/PanelArtwork.h"
#include "resources/ResourceBitmaps.h"
#include "shell/CommandTable.h"
#include "shell/FormView.h"
#include "shell/FrameCommands.h"
#include "shell/ReplayControl.h"
#include "shell/StatusStrip.h"
#include "shell/ThreadHandOff.h"

namespace tq {

namespace {

constexpr int COMMAND_BAR_ID = 0xE800;

// Carries a posted message through Qt's event queue. The event type is derived from the message,
// and customEvent chooses the work by that type alone.
class CAppEvent : public QEvent {
public:
    CAppEvent(uint32_t message, uintptr_t wParam)
        : QEvent(AppEventType(message)), Message(message), WParam(wParam) {}
    uint32_t Message;
    uintptr_t WParam;
};

// The icons lie side by side in one strip, so cell 2 begins at x = 2 * TOOLBAR_CELL. Pixels of the
// mask colour become transparent.
QIcon ToolbarIcon(int cell) {
    const QImage& strip = ResourceBitmap(BITMAP_TOOLBAR);
    QPixmap image =
        QPixmap::fromImage(strip.copy(cell * TOOLBAR_CELL, 0, TOOLBAR_CELL, TOOLBAR_CELL));
    image.setMask(image.createMaskFromColor(TOOLBAR_MASK_COLOUR.ToQColor()));
    return QIcon(image);
}

// The prompt and the command's key.
QString CommandToolTip(const CCommandEntry& entry) {
    const QString prompt = QString::fromUtf8(entry.Prompt);
    const char* key = CommandKeyName(entry.Id);
    if (key == nullptr) return prompt;
    if (prompt.isEmpty()) return QString::fromLatin1(key);
    // Both arguments go in at once, so a percent sign with a digit inside the prompt is not taken
    // for a place marker.
    return QStringLiteral("%1 (%2)").arg(prompt, QString::fromLatin1(key));
}

}  // namespace

// WM_APP itself maps to QEvent::User and WM_APP + 1 to the type after it. The message must not lie
// below WM_APP, or the type would fall among Qt's own events and never reach customEvent.
QEvent::Type AppEventType(uint32_t message) {
    return static_cast<QEvent::Type>(QEvent::User + static_cast<int>(message - WM_APP));
}

CMainFrame::CMainFrame(CAnalyzerState& state, CFrameCommands& commands, CViewFactory createView)
    : State(state), Commands(commands), CreateView(std::move(createView)) {}

// The RepaintView hook captures this frame, so it must go before the frame does. The state's
// pointer is cleared only while it still names this frame, which leaves a later registration
// alone. Both references must outlive the frame.
CMainFrame::~CMainFrame() {
    Commands.RepaintView = nullptr;
    if (State.MainWindow == this) State.MainWindow = nullptr;
}

bool CMainFrame::BuildCommandBar() {
    const QImage& strip = ResourceBitmap(BITMAP_TOOLBAR);
    // Checked before anything is created: a strip that is too narrow, or a null image with width
    // 0, makes OnCreate fail without a half-built bar.
    if (strip.width() < TOOLBAR_CELL * TOOLBAR_CELLS) return false;
    Bar = new QToolBar(QStringLiteral("Command bar"), this);
    Bar->setObjectName(QStringLiteral("CommandBar%1").arg(COMMAND_BAR_ID));
    Bar->setMovable(false);
    Bar->setFloatable(false);
    Bar->setIconSize(QSize(TOOLBAR_CELL, TOOLBAR_CELL));
    Bar->setToolButtonStyle(Qt::ToolButtonIconOnly);
    Bar->setContextMenuPolicy(Qt::PreventContextMenu);
    Bar->setStyleSheet(
        QStringLiteral("QToolBar { spacing: 0px; padding: 0px; }"
                       "QToolButton { padding: 1px; }"));
    for (const CCommandEntry& entry : FrameCommandTable()) {
        if (entry.ToolbarCell == NO_TOOLBAR_CELL) continue;
        QAction* action = Bar->addAction(ToolbarIcon(entry.ToolbarCell), QString());
        action->setToolTip(CommandToolTip(entry));
        action->setStatusTip(QString::fromUtf8(entry.Prompt));
        // The keys belong to the frame: a focused button would take Space.
        Bar->widgetForAction(action)->setFocusPolicy(Qt::NoFocus);
        // Copied so that the handler keeps its own id after the loop has moved on.
        const int id = entry.Id;
        connect(action, &QAction::triggered, this, [this, id] {
            CStateLockGuard hold(State.SweepLock);
            Commands.Execute(id);
        });
    }
    // The expanding spacer takes the free width and pushes the close button to the right end.
    auto* spacer = new QWidget(Bar);
    spacer->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Preferred);
    Bar->addWidget(spacer);
    QAction* closeControl =
        Bar->addAction(style()->standardIcon(QStyle::SP_TitleBarCloseButton), QString());
    closeControl->setToolTip(QStringLiteral("Close (Ctrl+Q)"));
    Bar->widgetForAction(closeControl)->setFocusPolicy(Qt::NoFocus);
    connect(closeControl, &QAction::triggered, this, &QWidget::close);
    addToolBar(Qt::TopToolBarArea, Bar);
    return true;
}

// The view stack has to exist before SwitchToView adds the first view to it. The result is also
// false when the factory delivers no first view.
bool CMainFrame::OnCreate() {
    if (!BuildCommandBar()) return false;
    statusBar()->setSizeGripEnabled(false);
    Strip = new CStatusStrip(statusBar());
    // The frame takes the keys whichever child was clicked last.
    setFocusPolicy(Qt::StrongFocus);
    Views = new QStackedWidget(this);
    Views->setFixedSize(VIEW_WIDTH_PX, VIEW_HEIGHT_PX);
    setCentralWidget(Views);
    auto* quit = new QShortcut(QKeySequence(Qt::CTRL | Qt::Key_Q), this);
    connect(quit, &QShortcut::activated, this, &QWidget::close);
    // The band list has no button; no standard command uses Ctrl+B.
    auto* bands = new QShortcut(QKeySequence(Qt::CTRL | Qt::Key_B), this);
    connect(bands, &QShortcut::activated, this, [this] {
        CStateLockGuard hold(State.SweepLock);
        Commands.Execute(ID_VIEW_BANDS);
    });
    State.MainWindow = this;
    // Active is read when the hook runs, not now, so the repaint follows every later view switch.
    Commands.RepaintView = [this] {
        if (Active != nullptr) Active->Refresh();
    };
    SwitchToView(EViewClass::Start, FIRST_PANE_ID);
    return Active != nullptr;
}

CFormView* CMainFrame::FindView(EViewClass view) const {
    for (const auto& [kind, created] : Created) {
        if (kind == view) return created;
    }
    return nullptr;
}

// Shows a view, creating it on first use, and swaps control ids so that the active view holds
// FIRST_PANE_ID and the one it replaced holds controlId. Switching from view 1 to view 2 with id 7
// leaves 7 on view 1 and FIRST_PANE_ID on view 2; switching back with 7 reverses that. Asking for
// the active view changes nothing, and a factory that returns null leaves the current view in
// place.
void CMainFrame::SwitchToView(EViewClass view, int controlId) {
    CFormView* target = FindView(view);
    if (target != nullptr && target == Active) return;
    if (target == nullptr) {
        target = CreateView ? CreateView(view, Views) : nullptr;
        if (target == nullptr) return;
        target->ControlId = controlId;
        Created.emplace_back(view, target);
        Views->addWidget(target);
        // Runs once for each view, after it has its id and its place in the stack; later switches
        // skip it.
        target->OnInitialUpdate();
    }
    CFormView* previous = Active;
    Active = target;
    // The hidden view stays alive, its timer still running.
    Views->setCurrentWidget(target);
    if (previous != nullptr) previous->ControlId = controlId;
    target->ControlId = FIRST_PANE_ID;
}

void CMainFrame::ShowStripText(const std::string& text) {
    if (Strip != nullptr) Strip->SetText(EStatusSource::Replay, QString::fromStdString(text));
}

// Can be called from another thread, because postEvent is thread-safe. HandOffPosted has to come
// first: once posted, the event belongs to Qt and may already have been handled and deleted.
void CMainFrame::PostToMainWindow(uint32_t message, uintptr_t wParam) {
    auto* event = new CAppEvent(message, wParam);
    HandOffPosted(event);
    QCoreApplication::postEvent(this, event);
}

void CMainFrame::customEvent(QEvent* event) {
    // Stands before the type checks so that it sees each event arriving here, including those that
    // return early.
    HandOffReceived(event);
    if (event->type() == AppEventType(WM_APP_REPAINT)) {
        if (Active != nullptr) Active->RequestRepaint();
        return;
    }
    if (event->type() == AppEventType(WM_APP_LOG_WRITE)) {
        CStateLockGuard hold(State.SweepLock);
        // Posted before a stop that has since run: nothing is left to write.
        if (State.Logging != 0 && WritePendingLog) WritePendingLog();
        return;
    }
    QMainWindow::customEvent(event);
}

// True means the key is used up, even when the command behind it chose to do nothing. Scale and
// replay keys return false while their handler is not set, and the key then goes on to
// QMainWindow.
bool CMainFrame::RunKey(const CKeyAction& action) {
    switch (action.Action) {
        case EKeyAction::Command: {
            CStateLockGuard hold(State.SweepLock);
            Commands.Execute(action.CommandId);
            return true;
        }
        case EKeyAction::ToggleRecording: {
            // Logging is read under the same lock that the command runs under, so recording cannot
            // start or stop between the choice and the call.
            CStateLockGuard hold(State.SweepLock);
            Commands.Execute(State.Logging != 0 ? ID_RECORD_STOP : ID_RECORD_START);
            return true;
        }
        case EKeyAction::ScaleUp:
        case EKeyAction::ScaleDown:
        case EKeyAction::ScaleReset:
            if (!ChangeScale) return false;
            ChangeScale(action.Action);
            return true;
        case EKeyAction::ReplayPause:
            if (Replay == nullptr) return false;
            Replay->TogglePause();
            return true;
        case EKeyAction::ReplayBack:
        case EKeyAction::ReplayForward:
            if (Replay == nullptr) return false;
            // Back passes -10.0 and forward 10.0 seconds.
            Replay->Step(action.Action == EKeyAction::ReplayBack ? -REPLAY_STEP_S : REPLAY_STEP_S);
            return true;
        case EKeyAction::KeypadKey:
        case EKeyAction::FinishEntry:
        case EKeyAction::ClosePanel:
            break;
    }
    // No lock is taken here: CMain::OnKey takes it itself and releases it before it paints.
    return Active != nullptr && Active->OnKey(action);
}

void CMainFrame::keyPressEvent(QKeyEvent* event) {
    const std::optional<CKeyAction> action = KeyActionFor(event->key(), event->modifiers());
    if (action && RunKey(*action)) {
        event->accept();
        return;
    }
    QMainWindow::keyPressEvent(event);
}

void CMainFrame::changeEvent(QEvent* event) {
    QMainWindow::changeEvent(event);
    // Minimizing ends the program.
    if (event->type() == QEvent::WindowStateChange && isMinimized()) {
        // Queued, so that the window closes from the event loop and not in the middle of its own
        // state change.
        QMetaObject::invokeMethod(this, &QWidget::close, Qt::QueuedConnection);
    }
}

}  // namespace tq
