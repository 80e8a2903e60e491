// The receiver thread's frame sink in the running program: every frame goes
// to the dispatcher, and the sink counts what it accepted and rejected. Its
// deadline is the start-up chain's.
#pragma once

#include <atomic>
#include <cstdint>

#include "link/FrameSink.h"

namespace tq {

class CAnalyzerState;

class CDispatchSink : public IFrameSink {
public:
    explicit CDispatchSink(CAnalyzerState& state);

    void OnFrame(uint8_t type, const uint8_t* body, int length) override;
    // The start-up chain's overdue reply.
    std::optional<std::chrono::steady_clock::time_point> NextDeadline() override;
    void OnDeadline() override;

    // Frames that passed the check byte and were dispatched.
    uint64_t FramesDispatched() const { return Dispatched.load(); }
    // Frames dropped for a wrong check byte.
    uint64_t FramesRejected() const { return Rejected.load(); }

private:
    CAnalyzerState& State;
    std::atomic<uint64_t> Dispatched{0};
    std::atomic<uint64_t> Rejected{0};
};

}  // namespace tq
