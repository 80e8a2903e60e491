/*
 * A pulse raises a counter under the mutex and wakes the waiters, whose predicate compares that
 * counter with the value they took earlier.
 */
#include "engine/PulseEvent.h"

namespace tq {

uint64_t CPulseEvent::Generation() const {
    std::lock_guard lock(Mutex);
    return Count;
}

void CPulseEvent::Pulse() {
    {
        std::lock_guard lock(Mutex);
        ++Count;
    }
    Changed.notify_all();
}

bool CPulseEvent::WaitAfter(uint64_t generation, std::chrono::milliseconds timeout) {
    std::unique_lock lock(Mutex);
    return Changed.wait_for(lock, timeout, [&] { return Count != generation; });
}

}  // namespace tq
