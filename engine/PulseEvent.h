// A reply event: pulsing wakes every waiter that took the generation count
// before the pulse, so a sender that takes the count before queueing its
// command cannot miss a reply that arrives before it starts waiting.
#pragma once

#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <mutex>

namespace tq {

class CPulseEvent {
public:
    uint64_t Generation() const;
    void Pulse();
    // True when a pulse came after `generation` was taken, within the time-out.
    bool WaitAfter(uint64_t generation, std::chrono::milliseconds timeout);

private:
    mutable std::mutex Mutex;
    std::condition_variable Changed;
    uint64_t Count = 0;
};

}  // namespace tq
