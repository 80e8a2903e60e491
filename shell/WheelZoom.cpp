#include "shell/WheelZoom.h"

#include <cstring>

#include "engine/AnalyzerState.h"
#include "touch/GraphZoom.h"

namespace tq {

namespace {
// Start bin, bins and stride: what a sweep's header repeats of the request.
constexpr size_t PLAN_BYTES = 10;
}  // namespace

void CWheelZoom::Notches(int x, int notches, Clock::time_point now) {
    if (notches == 0) return;
    Poll(now);
    if (Waiting) {
        PendingNotches += notches;
        PendingX = x;
        return;
    }
    Send(x, notches, now);
}

bool CWheelZoom::Poll(Clock::time_point now) {
    if (!Waiting || (!Answered() && now < SentAt + ANSWER_WAIT)) return false;
    Waiting = false;
    const int notches = PendingNotches;
    PendingNotches = 0;
    if (notches == 0) return false;
    Send(PendingX, notches, now);
    return Waiting;
}

std::optional<CWheelZoom::Clock::time_point> CWheelZoom::Deadline() const {
    if (!Waiting) return std::nullopt;
    return SentAt + ANSWER_WAIT;
}

void CWheelZoom::Send(int x, int notches, Clock::time_point now) {
    if (!ZoomAtColumn(State, x, notches)) return;
    Waiting = true;
    SentAt = now;
    std::memcpy(Sent, State.SweepRequest, sizeof Sent);
}

bool CWheelZoom::Answered() const { return std::memcmp(State.SweepHeader, Sent, PLAN_BYTES) == 0; }

}  // namespace tq
