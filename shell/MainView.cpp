/*
 * Paints the composed frame, forwards taps to the router and does the once-a-second work. Repaints
 * asked for through RequestRepaint pass the pacer, which has them painted now, later through
 * PaceTimer, or not at all; mouse events call update directly. Painting and taps take the sweep
 * lock themselves, while OnTimer relies on timerEvent holding it.
 */
#include "shell/MainView.h"

#include <QMouseEvent>
#include <QPainter>

#include "engine/AnalyzerState.h"
#include "shell/RedrawRequests.h"

namespace tq {

CMain::CMain(CAnalyzerState& state, CControlPanel& panel, CTapTargets targets,
             std::function<const QImage&()> compose, ISoundSink& sound, CBatteryShutdown& shutdown,
             QWidget* parent)
    : CFormView(state, parent),
      Watch(state, sound, shutdown),
      Router(panel, std::move(targets)),
      Compose(std::move(compose)) {
    State.DisplayMode = 1;
    RequestFullRedraw(State);
    PaceTimer.setSingleShot(true);
    PaceTimer.setTimerType(Qt::PreciseTimer);
    // The pacer is told first that its delayed repaint is no longer pending on the timer.
    connect(&PaceTimer, &QTimer::timeout, this, [this] {
        Pacer.TimerFired();
        update();
    });
}

void CMain::RequestRepaint() {
    const CRepaintPacer::CDecision decision = Pacer.Request(CRepaintPacer::Clock::now());
    if (decision.Action == CRepaintPacer::EAction::PaintNow) update();
    if (decision.Action == CRepaintPacer::EAction::PaintLater) {
        // Rounded up to whole milliseconds: a delay of 3.2 ms becomes 4, where truncation would
        // fire early.
        PaceTimer.start(std::chrono::ceil<std::chrono::milliseconds>(decision.Delay));
    }
}

void CMain::OnStylusDown(int x, int y) { ApplyTapRedraw(State, Router.StylusDown(x, y)); }

void CMain::OnTimer() {
    if (State.Logging != 0 && WriteStatusRecord) WriteStatusRecord();
    Watch.Tick();
}

void CMain::paintEvent(QPaintEvent*) {
    CStateLockGuard hold(State.SweepLock);
    // Reports each paint, including those the pacer did not ask for, so its timing follows the
    // real ones.
    Pacer.Painted(CRepaintPacer::Clock::now());
    QPainter painter(this);
    if (Compose) painter.drawImage(0, 0, Compose());
}

void CMain::mousePressEvent(QMouseEvent* event) {
    {
        // The inner block releases the lock before the repaint request and the base class handler.
        CStateLockGuard hold(State.SweepLock);
        const QPoint at = event->position().toPoint();
        OnStylusDown(at.x(), at.y());
    }
    update();
    QWidget::mousePressEvent(event);
}

void CMain::mouseReleaseEvent(QMouseEvent* event) {
    update();
    QWidget::mouseReleaseEvent(event);
}

}  // namespace tq
