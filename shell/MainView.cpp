#include "shell/MainView.h"

#include <QMouseEvent>
#include <QPaintEvent>
#include <QPainter>

#include "display/FrameDiff.h"
#include "display/MeasurementView.h"
#include "engine/AnalyzerState.h"
#include "engine/TriggerStates.h"
#include "shell/RedrawRequests.h"

namespace tq {

CMain::CMain(CAnalyzerState& state, CControlPanel& panel, CTapTargets targets, CCompose compose,
             ISoundSink& sound, CBatteryShutdown& shutdown, QWidget* parent)
    : CFormView(state, parent),
      Watch(state, sound, shutdown),
      Router(panel, std::move(targets)),
      Compose(std::move(compose)) {
    State.DisplayMode = 1;
    RequestFullRedraw(State);
    PaceTimer.setSingleShot(true);
    PaceTimer.setTimerType(Qt::PreciseTimer);
    connect(&PaceTimer, &QTimer::timeout, this, [this] {
        Pacer.TimerFired();
        ShowFrame();
    });
}

void CMain::RequestRepaint() {
    const CRepaintPacer::CDecision decision = Pacer.Request(CRepaintPacer::Clock::now());
    if (decision.Action == CRepaintPacer::EAction::PaintNow) ShowFrame();
    if (decision.Action == CRepaintPacer::EAction::PaintLater) {
        PaceTimer.start(std::chrono::ceil<std::chrono::milliseconds>(decision.Delay));
    }
}

void CMain::OnStylusDown(int x, int y) { ApplyTapRedraw(State, Router.StylusDown(x, y)); }

void CMain::OnTimer() {
    if (State.Logging != 0 && WriteStatusRecord) WriteStatusRecord();
    Watch.Tick();
    // A held "-- Triggered --" has no segment of its own to end it: the tick
    // repaints the spectrum, which has no history a pass would advance.
    if (TriggeredMeasurement(State.TriggerState) && State.DisplayMode == DISPLAY_SPECTRUM) {
        RequestRepaint();
    }
}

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
    PaintQueued = true;
    update(changed);
}

void CMain::paintEvent(QPaintEvent* event) {
    // A paint the window system or a grab asked for shows the state as it
    // is now; one ShowFrame asked for has its frame ready, unless the
    // window's scale changed since.
    const bool rescaled = Shown.devicePixelRatio() != devicePixelRatio();
    if ((!PaintQueued || rescaled) && Compose) {
        const QRegion elsewhere = ComposeChanges() - event->region();
        if (!elsewhere.isEmpty()) update(elsewhere);
    }
    PaintQueued = false;
    // Each rectangle's pixels of the frame 1:1 onto the device pixels under it.
    QPainter painter(this);
    const qreal scale = Shown.devicePixelRatio();
    for (const QRect& rect : event->region()) {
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
    ShowFrame();
    QWidget::mouseReleaseEvent(event);
}

}  // namespace tq
