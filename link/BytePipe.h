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
    // Both return at once; the count transferred, 0 or less on failure. A
    // write may take fewer bytes than offered when the line has no room.
    virtual int ReadBytes(uint8_t* buffer, int count) = 0;
    virtual int WriteBytes(const uint8_t* buffer, int count) = 0;
    // A descriptor that polls readable when bytes wait and writable when the
    // line takes bytes; -1 when the pipe has none, and the receiver thread
    // then looks again after a short sleep.
    virtual int PollHandle() const { return -1; }
    // Bits per second the line carries, ten to a byte; 0 when unknown.
    virtual int LineRate() const { return 0; }
};

}  // namespace tq
