#include "link/TransmitQueue.h"

namespace tq {

void CTransmitQueue::Push(const uint8_t* bytes, int n) {
    std::lock_guard lock(Mutex);
    Frames.emplace_back(bytes, bytes + n);
}

void CTransmitQueue::TakeAll(std::deque<Frame>& out) {
    std::lock_guard lock(Mutex);
    out.swap(Frames);
    Frames.clear();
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
