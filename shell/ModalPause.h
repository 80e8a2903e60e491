// Around a modal dialog on the UI thread: no repaint requests pile up while
// it covers the view, and the receiver thread can take the state lock. Only
// the outermost pause of a thread that holds the lock does anything, so
// PaintAllowed is always written under the lock.
#pragma once

#include "engine/AnalyzerState.h"
#include "engine/StateLock.h"

namespace tq {

class CModalPause {
public:
    explicit CModalPause(CAnalyzerState& state) : Painting(state), Unlocked(state.SweepLock) {}

private:
    // Built before the lock is let go and gone after it is taken again.
    class CPaintingPaused {
    public:
        explicit CPaintingPaused(CAnalyzerState& state)
            : State(state), Held(state.SweepLock.HeldByThisThread()) {
            if (Held) State.PaintAllowed = 0;
        }
        ~CPaintingPaused() {
            if (Held) State.PaintAllowed = 1;
        }
        CPaintingPaused(const CPaintingPaused&) = delete;
        CPaintingPaused& operator=(const CPaintingPaused&) = delete;

    private:
        CAnalyzerState& State;
        bool Held;
    };

    CPaintingPaused Painting;
    CStateUnlockedScope Unlocked;
};

}  // namespace tq
