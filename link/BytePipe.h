// What the receiver thread sees of a line: bytes waiting, read, write. The
// serial line, a pseudo-terminal and a replayed recording all fit behind it.
#pragma once

#include <cstdint>

namespace tq {

class IBytePipe {
public:
    virtual ~IBytePipe() = default;
    virtual bool IsOpen() const = 0;
    // Received bytes ready to read now; 0 when none or when the line is closed.
    virtual int BytesWaiting() = 0;
    // Both return at once; the count transferred, 0 or less on failure.
    virtual int ReadBytes(uint8_t* buffer, int count) = 0;
    virtual int WriteBytes(const uint8_t* buffer, int count) = 0;
};

}  // namespace tq
