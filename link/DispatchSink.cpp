/*
 * Checks a frame before dispatching it, so that both outcomes can be counted, and lends the
 * start-up chain the receiver thread's timed callback.
 */
#include "link/DispatchSink.h"

#include "engine/AnalyzerState.h"
#include "link/Dispatch.h"
#include "link/FrameFormat.h"
#include "link/StartupChain.h"

namespace tq {

CDispatchSink::CDispatchSink(CAnalyzerState& state) : State(state) {}

void CDispatchSink::OnFrame(uint8_t type, const uint8_t* body, int length) {
    if (length < 0 || !FrameIsValid(type, body, length)) {
        Rejected.fetch_add(1);
        return;
    }
    DispatchFrame(State, type, body, length);
    Dispatched.fetch_add(1);
}

std::optional<std::chrono::steady_clock::time_point> CDispatchSink::NextDeadline() {
    return StartupChainDeadline(State);
}

void CDispatchSink::OnDeadline() {
    // DispatchFrame takes SweepLock for itself; this other way into the chain has to take it here.
    CStateLockGuard hold(State.SweepLock);
    StartupChainOverdue(State, CStartupChain::Clock::now());
}

}  // namespace tq
