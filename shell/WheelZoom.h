// The wheel over the plot: each notch zooms as a tap of the zoom panels
// would, around the column under the pointer. A wheel turns faster than the
// board answers, so while a request waits for its sweeps the notches that
// come are only counted; when the board's plan shows the request (or the
// wait runs out) they go as one request from the newest pointer column.
#pragma once

#include <chrono>
#include <cstdint>
#include <functional>
#include <optional>

#include "engine/AnalyzerState.h"

namespace tq {

class CWheelZoom {
public:
    using Clock = std::chrono::steady_clock;
    static constexpr std::chrono::milliseconds ANSWER_WAIT{1000};

    // now: the clock the wait for the answer runs on.
    explicit CWheelZoom(CAnalyzerState& state, std::function<Clock::time_point()> now = Clock::now)
        : State(state), Now(std::move(now)) {}

    // `notches` over plot column x: positive zooms in. Call with the state lock held.
    void Notches(int x, int notches);
    // Sends what was counted once the board answered or the wait ran out;
    // true when it sent. Call with the state lock held.
    bool Poll();
    // When the wait for the board's answer runs out; empty when nothing waits.
    std::optional<Clock::time_point> Deadline() const;

private:
    void Send(int x, int notches);
    bool Answered() const;

    CAnalyzerState& State;
    std::function<Clock::time_point()> Now;
    bool Waiting = false;
    Clock::time_point SentAt;  // when the request went, its reply wait over
    uint8_t Sent[SWEEP_PARAMS_BYTES] = {};
    int PendingNotches = 0;
    int PendingX = 0;
};

}  // namespace tq
