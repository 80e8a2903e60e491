// Encoded command frames waiting for the receiver thread to write them. Any
// thread may queue; frames leave whole, once, in queueing order.
#pragma once

#include <cstdint>
#include <deque>
#include <mutex>
#include <vector>

namespace tq {

class CTransmitQueue {
public:
    using Frame = std::vector<uint8_t>;

    void Push(const uint8_t* bytes, int n);
    // Moves the oldest queued frame into `out`; false when there is none.
    bool PopFront(Frame& out);
    bool Empty() const;
    void Clear();

private:
    mutable std::mutex Mutex;
    std::deque<Frame> Frames;
};

}  // namespace tq
