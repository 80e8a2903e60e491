#include "shell/WheelZoom.h"

#include <cstring>

#include "engine/AnalyzerState.h"
#include "touch/GraphZoom.h"

namespace tq {

namespace {
// Start bin, bins and stride: what a sweep's header repeats of the request.
constexpr size_t PLAN_BYTES = 10;
}  // namespace

void CWheelZoom::Notches(int x, int notches) {
    if (notches == 0) return;
    Poll();
    if (Waiting) {
        PendingNotches += notches;
        PendingX = x;
        return;
    }
    Send(x, notches);
}

bool CWheelZoom::Poll() {
    if (!Waiting || (!Answered() && Now() < SentAt + ANSWER_WAIT)) return false;
    Waiting = false;
    const int notches = PendingNotches;
    PendingNotches = 0;
    if (notches == 0) return false;
    Send(PendingX, notches);
    return Waiting;
}

std::optional<CWheelZoom::Clock::time_point> CWheelZoom::Deadline() const {
    if (!Waiting) return std::nullopt;
    return SentAt + ANSWER_WAIT;
}

void CWheelZoom::Send(int x, int notches) {
    // The send waits for the board's reply to the command; the wait for its
    // sweeps starts after that.
    if (!ZoomAtColumn(State, x, notches)) return;
    Waiting = true;
    SentAt = Now();
    std::memcpy(Sent, State.SweepRequest, sizeof Sent);
}

bool CWheelZoom::Answered() const { return std::memcmp(State.SweepHeader, Sent, PLAN_BYTES) == 0; }

}  // namespace tq
