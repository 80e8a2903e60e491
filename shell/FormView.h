// What both views share: the 240 x 268 client area drawn entirely by the
// view (no erase), a control id, and timer 1 ticking every second from the
// initial update on, shown or hidden.
#pragma once

#include <QWidget>

#include "shell/KeyBindings.h"

namespace tq {

class CAnalyzerState;

constexpr int VIEW_WIDTH_PX = 240;
constexpr int VIEW_HEIGHT_PX = 268;
constexpr int VIEW_TIMER_MS = 1000;

class CFormView : public QWidget {
public:
    CFormView(CAnalyzerState& state, QWidget* parent);

    // Starts the 1 s timer.
    virtual void OnInitialUpdate();
    // One tick of timer 1, with the state lock held.
    virtual void OnTimer() = 0;
    // A repaint asked for by the receiver thread's message.
    virtual void RequestRepaint() { update(); }
    // A repaint of what the state now shows, at once.
    virtual void Refresh() { update(); }
    // A key for the view's own controls (the keypad, Escape); false when it
    // does nothing here.
    virtual bool OnKey(const CKeyAction&) { return false; }

    int ControlId = 0;

protected:
    void timerEvent(QTimerEvent* event) override;

    CAnalyzerState& State;

private:
    int TimerId = 0;
};

}  // namespace tq
