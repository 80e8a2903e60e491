// Where the receiver thread hands each complete frame: the dispatcher in the
// program, a recorder in tests.
#pragma once

#include <cstdint>

namespace tq {

class IFrameSink {
public:
    virtual ~IFrameSink() = default;
    virtual void OnFrame(uint8_t type, const uint8_t* body, int length) = 0;
};

}  // namespace tq
