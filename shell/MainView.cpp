/*
 * Turns taps, keys and wheel turns into changes of the shared state, and shows that state as a
 * composed image. Input handlers change the state under the lock, release it and call ShowFrame.
 * ShowFrame composes a frame, compares it with Shown and asks Qt to repaint only what differs;
 * paintEvent then copies pixels from Shown. Repaints asked for by sweeps first pass the pacer,
 * which may delay them. Wheel zoom over the graph has its own timer, which keeps polling while a
 * deadline is pending.
 */
#include "shell/MainView.h"

#include <QMouseEvent>
#include <QPaintEvent>
#include <QPainter>
#include <QWheelEvent>
#include <cstdlib>

#include "display/FrameDiff.h"
#include "display/MeasurementView.h"
#include "engine/AnalyzerState.h"
#include "engine/TriggerStates.h"
#include "resources/KeypadLayout.h"
#include "resources/PanelLayout.h"
#include "shell/RedrawRequests.h"
#include "touch/ControlPanel.h"
#include "touch/KeypadUnits.h"

namespace tq {

CMain::CMain(CAnalyzerState& state, CControlPanel& panel, CTapTargets targets, CCompose compose,
             ISoundSink& sound, CBatteryShutdown& shutdown, QWidget* parent)
    : CFormView(state, parent),
      Watch(state, sound, shutdown),
      Panel(panel),
      Router(panel, std::move(targets)),
      Zoom(state),
      Compose(std::move(compose)) {
    State.DisplayMode = 1;
    RequestFullRedraw(State);
    PaceTimer.setSingleShot(true);
    // A coarse timer may be off by about five percent, which would make the paced frames uneven.
    PaceTimer.setTimerType(Qt::PreciseTimer);
    connect(&PaceTimer, &QTimer::timeout, this, [this] {
        // The pacer must hear that its delay has ended before the frame is shown, because
        // ShowFrame reports a new paint to it.
        Pacer.TimerFired();
        ShowFrame();
    });
    ZoomTimer.setSingleShot(true);
    connect(&ZoomTimer, &QTimer::timeout, this, [this] {
        PollWheelZoom();
        ShowFrame();
    });
}

// Asks the pacer whether to paint now or later; with any other answer this request starts nothing.
void CMain::RequestRepaint() {
    // A sweep came: it may be the answer the wheel's notches wait for.
    if (Zoom.Deadline()) PollWheelZoom();
    const CRepaintPacer::CDecision decision = Pacer.Request(CRepaintPacer::Clock::now());
    if (decision.Action == CRepaintPacer::EAction::PaintNow) ShowFrame();
    if (decision.Action == CRepaintPacer::EAction::PaintLater) {
        // Rounded up because the timer counts whole milliseconds: 3.2 ms becomes 4, where 3 would
        // fire before the delay is over.
        PaceTimer.start(std::chrono::ceil<std::chrono::milliseconds>(decision.Delay));
    }
}

// Changes state without painting. The callers here hold the state lock and show the frame once
// they have released it.
void CMain::OnStylusDown(int x, int y) { ApplyTapRedraw(State, Router.StylusDown(x, y)); }

namespace {

constexpr int WHEEL_NOTCH = 120;  // eighths of a degree

bool IsHelpPage(int16_t panel) {
    switch (panel) {
        case PANEL_INTID_HELP:
        case PANEL_TRIGGER_HELP1:
        case PANEL_TRIGGER_HELP2:
        case PANEL_SPECTROGRAM_HELP:
        case PANEL_PERSISTENCE_HELP:
        case PANEL_HISTOGRAM_HELP:
            return true;
        default:
            return false;
    }
}

// The keys that start an entry: typed over a panel they bring the keypad back.
bool StartsEntry(EKeypadKey key) { return key <= EKeypadKey::Digit9 || key == EKeypadKey::Point; }

// An index that is neither GHz nor kHz counts as MHz.
EKeypadKey UnitKey(int16_t unitIndex) {
    switch (unitIndex) {
        case KEYPAD_UNIT_GHZ:
            return EKeypadKey::Giga;
        case KEYPAD_UNIT_KHZ:
            return EKeypadKey::Kilo;
        default:
            return EKeypadKey::Mega;
    }
}

}  // namespace

// Keys and wheel turns go through the same path as a tap, aimed at the middle of the button, so
// they get the button's own effects.
void CMain::TapAt(const CScreenRect& rect) {
    OnStylusDown((rect.Left + rect.Right) / 2, (rect.Top + rect.Bottom) / 2);
}

// Needs the state lock. The keypad counts as up only when no assist page covers it. Over another
// panel a digit or the point brings the keypad back and is then typed, so the first character is
// not lost, while Clear, the arrows and the unit keys are refused.
bool CMain::OnKeyLocked(const CKeyAction& action) {
    const bool keypadUp = Panel.GetCurrentPanel() == PANEL_KEYPAD && !Panel.AssistPageMode;
    switch (action.Action) {
        case EKeyAction::KeypadKey:
            if (!keypadUp) {
                if (!StartsEntry(action.Keypad)) return false;
                Panel.ReturnToKeypad();
            }
            TapAt(KeypadKey(action.Keypad).Rect);
            return true;
        case EKeyAction::FinishEntry:
            if (!keypadUp) return false;
            TapAt(KeypadKey(UnitKey(Panel.UnitIndex)).Rect);
            return true;
        case EKeyAction::ClosePanel:
            // A help page is tested first, so Escape leaves it by its back button and does not
            // close everything at once.
            if (IsHelpPage(Panel.GetCurrentPanel())) {
                TapAt(HELP_BACK_BUTTON);
            } else if (Panel.AssistPageMode) {
                TapAt(ASSIST_PAGE_BUTTONS[0]);
            } else if (!keypadUp) {
                // No button is tapped on this path, so the click and the redraw that a tap would
                // bring are made here.
                Panel.ReturnToKeypad();
                Panel.ClickCue();
                ApplyTapRedraw(State, ERedraw::Full);
            } else {
                return false;
            }
            return true;
        default:
            return false;
    }
}

bool CMain::OnKey(const CKeyAction& action) {
    bool done = false;
    {
        CStateLockGuard hold(State.SweepLock);
        done = OnKeyLocked(action);
    }
    // Outside the block, so the lock is free again before the frame is composed.
    if (done) ShowFrame();
    return done;
}

// Needs the state lock. Over the graph the notches zoom around x; over a value box each notch is
// one tap, so three notches up press the upper button three times. Elsewhere the wheel does
// nothing.
void CMain::OnWheel(int x, int y, int notches) {
    if (notches == 0) return;
    if (!Panel.AssistPageMode && GRAPH_AREA.Contains(x, y)) {
        Zoom.Notches(x, notches);
        if (const auto deadline = Zoom.Deadline()) {
            ZoomTimer.start(
                std::chrono::ceil<std::chrono::milliseconds>(*deadline - CWheelZoom::Clock::now()));
        }
        ApplyTapRedraw(State, ERedraw::Full);
        return;
    }
    const CScreenRect* button = nullptr;
    const int16_t panel = Panel.GetCurrentPanel();
    if (panel == PANEL_REF_LEVEL && REF_LEVEL_VALUE_BOX.Contains(x, y)) {
        button = &REF_LEVEL_BUTTONS[notches > 0 ? 0 : 1];
    } else if (panel == PANEL_KEYPAD && !Panel.AssistPageMode && KEYPAD_ENTRY_BOX.Contains(x, y)) {
        button = &KeypadKey(notches > 0 ? EKeypadKey::Up : EKeypadKey::Down).Rect;
    }
    if (button == nullptr) return;
    for (int k = 0; k < std::abs(notches); ++k) TapAt(*button);
}

// Called when the zoom timer fires and when a sweep arrives while a deadline is pending. The timer
// is set again for as long as a deadline remains, and stopped otherwise. Painting is left to the
// caller.
void CMain::PollWheelZoom() {
    CStateLockGuard hold(State.SweepLock);
    if (Zoom.Poll()) ApplyTapRedraw(State, ERedraw::Full);
    if (const auto deadline = Zoom.Deadline()) {
        ZoomTimer.start(
            std::chrono::ceil<std::chrono::milliseconds>(*deadline - CWheelZoom::Clock::now()));
    } else {
        ZoomTimer.stop();
    }
}

void CMain::wheelEvent(QWheelEvent* event) {
    const int delta = event->angleDelta().y();
    // A turn the other way starts afresh.
    if ((delta > 0) != (WheelRest > 0)) WheelRest = 0;
    // Fine wheels send parts of a notch, which add up here. Three turns of 50 make 150: one notch,
    // with 30 kept for the next event. Division rounds toward zero, so -130 likewise gives -1 and
    // keeps -10.
    WheelRest += delta;
    const int notches = WheelRest / WHEEL_NOTCH;
    WheelRest -= notches * WHEEL_NOTCH;
    event->accept();
    if (notches == 0) return;
    {
        CStateLockGuard hold(State.SweepLock);
        const QPoint at = event->position().toPoint();
        OnWheel(at.x(), at.y(), notches);
    }
    ShowFrame();
}

void CMain::OnTimer() {
    if (State.Logging != 0 && WriteStatusRecord) WriteStatusRecord();
    Watch.Tick();
    // A held "-- Triggered --" has no segment of its own to end it: the tick
    // repaints the spectrum, which has no history a pass would advance.
    if (TriggeredMeasurement(State.TriggerState) && State.DisplayMode == DISPLAY_SPECTRUM) {
        RequestRepaint();
    }
}

// Brings Shown up to date and returns what changed, in view coordinates. The lock is held through
// the comparison because frame is only a reference to the composed image. The pacer is told of
// each composition, even one that changed nothing.
QRegion CMain::ComposeChanges() {
    QRegion changed;
    {
        CStateLockGuard hold(State.SweepLock);
        QRegion touched(rect());
        const qreal scale = devicePixelRatio();
        const QImage& frame = Compose(scale, touched);
        for (const QRect& pixels : TakeChangedRegion(frame, Shown, touched)) {
            changed += ViewRect(pixels, scale);
        }
    }
    Pacer.Painted(CRepaintPacer::Clock::now());
    return changed;
}

void CMain::ShowFrame() {
    if (!Compose) return;
    const QRegion changed = ComposeChanges();
    if (changed.isEmpty()) return;
    // Tells paintEvent that Shown is already current, so the coming paint need not compose again.
    PaintQueued = true;
    update(changed);
}

void CMain::paintEvent(QPaintEvent* event) {
    // A paint the window system or a grab asked for shows the state as it
    // is now; one ShowFrame asked for has its frame ready, unless the
    // window's scale changed since.
    const bool rescaled = Shown.devicePixelRatio() != devicePixelRatio();
    if ((!PaintQueued || rescaled) && Compose) {
        // This paint can only reach the event's region, so changes outside it need an update of
        // their own or they would stay invisible.
        const QRegion elsewhere = ComposeChanges() - event->region();
        if (!elsewhere.isEmpty()) update(elsewhere);
    }
    PaintQueued = false;
    // Each rectangle's pixels of the frame 1:1 onto the device pixels under it.
    QPainter painter(this);
    const qreal scale = Shown.devicePixelRatio();
    for (const QRect& rect : event->region()) {
        // At scale 2, a view rectangle at (10, 10) of 20 x 5 takes the 40 x 10 pixels at (20, 20).
        // Cutting it to the frame keeps the copy from reading past the image's edge, and dividing
        // by the scale below puts the pixels back without resampling.
        const QRect pixels = DeviceRect(rect, scale) & Shown.rect();
        painter.drawImage(QRectF(QPointF(pixels.topLeft()) / scale, QSizeF(pixels.size()) / scale),
                          Shown, pixels);
    }
}

void CMain::mousePressEvent(QMouseEvent* event) {
    {
        CStateLockGuard hold(State.SweepLock);
        const QPoint at = event->position().toPoint();
        OnStylusDown(at.x(), at.y());
    }
    ShowFrame();
    QWidget::mousePressEvent(event);
}

void CMain::mouseReleaseEvent(QMouseEvent* event) {
    // A release changes no state itself; this shows whatever has changed since the last frame.
    ShowFrame();
    QWidget::mouseReleaseEvent(event);
}

}  // namespace tq
