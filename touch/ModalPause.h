// Around a modal dialog on the UI thread: no repaint requests pile up while
// it covers the view, and the receiver thread can take the state lock. Only
// the outermost pause of a thread that holds the lock does anything, so
// PaintAllowed is always written under the lock.
#pragma once

#include "engine/AnalyzerState.h"

namespace tq {

class CModalPause {
public:
    explicit CModalPause(CAnalyzerState& state)
        : State(state), Held(state.SweepLock.HeldByThisThread()) {
        if (!Held) return;
        State.PaintAllowed = 0;
        Depth = State.SweepLock.ReleaseAll();
    }
    ~CModalPause() {
        if (!Held) return;
        State.SweepLock.Reacquire(Depth);
        State.PaintAllowed = 1;
    }
    CModalPause(const CModalPause&) = delete;
    CModalPause& operator=(const CModalPause&) = delete;

private:
    CAnalyzerState& State;
    bool Held;
    int Depth = 0;
};

}  // namespace tq
