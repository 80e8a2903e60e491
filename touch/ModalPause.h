// Around a modal dialog on the UI thread: no repaint requests pile up while
// it covers the view, and the receiver thread can take the state lock.
#pragma once

#include <optional>

#include "engine/AnalyzerState.h"

namespace tq {

class CModalPause {
public:
    explicit CModalPause(CAnalyzerState& state) : State(state) {
        // Written while this thread still holds the lock, so the receiver
        // thread never reads it half-way.
        State.PaintAllowed = 0;
        Unlocked.emplace(State.SweepLock);
    }
    ~CModalPause() {
        Unlocked.reset();
        State.PaintAllowed = 1;
    }
    CModalPause(const CModalPause&) = delete;
    CModalPause& operator=(const CModalPause&) = delete;

private:
    CAnalyzerState& State;
    std::optional<CStateUnlockedScope> Unlocked;
};

}  // namespace tq
