/*
 * Passes frames between threads through one mutex-guarded deque: Push appends a copy of the bytes,
 * PopFront takes from the other end.
 */
#include "link/TransmitQueue.h"

namespace tq {

void CTransmitQueue::Push(const uint8_t* bytes, int n) {
    std::lock_guard lock(Mutex);
    Frames.emplace_back(bytes, bytes + n);
}

bool CTransmitQueue::PopFront(Frame& out) {
    std::lock_guard lock(Mutex);
    // Tested under the same lock as the removal, so no other thread can empty the queue in
    // between.
    if (Frames.empty()) return false;
    out = std::move(Frames.front());
    Frames.pop_front();
    return true;
}

bool CTransmitQueue::Empty() const {
    std::lock_guard lock(Mutex);
    return Frames.empty();
}

void CTransmitQueue::Clear() {
    std::lock_guard lock(Mutex);
    Frames.clear();
}

}  // namespace tq
