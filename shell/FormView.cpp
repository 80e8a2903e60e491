/*
 * Fixes the size of a view and turns its timer events into OnTimer calls made under the sweep
 * lock.
 */
#include "shell/FormView.h"

#include <QTimerEvent>

#include "engine/AnalyzerState.h"

namespace tq {

CFormView::CFormView(CAnalyzerState& state, QWidget* parent) : QWidget(parent), State(state) {
    setFixedSize(VIEW_WIDTH_PX, VIEW_HEIGHT_PX);
    setAttribute(Qt::WA_OpaquePaintEvent);
}

void CFormView::OnInitialUpdate() {
    // A repeated call keeps the running timer instead of starting a second one.
    if (TimerId == 0) TimerId = startTimer(VIEW_TIMER_MS);
}

void CFormView::timerEvent(QTimerEvent* event) {
    if (event->timerId() != TimerId) {
        QWidget::timerEvent(event);
        return;
    }
    CStateLockGuard hold(State.SweepLock);
    OnTimer();
}

}  // namespace tq
