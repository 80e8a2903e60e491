// Where the dispatcher hands each valid frame while recording: the current
// log writer, which keeps a FIFO of pending records under its own lock.
#pragma once

#include <cstdint>

namespace tq {

class IFrameLogSink {
public:
    virtual ~IFrameLogSink() = default;
    virtual void SetPending(uint8_t type, const uint8_t* body, int length) = 0;
};

}  // namespace tq
