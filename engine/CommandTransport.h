// The path a command takes to the board: encode, queue, and wait for the reply
// where a wait can succeed. The link implements it; tests replace it.
#pragma once

#include <cstdint>

namespace tq {

class ICommandTransport {
public:
    virtual ~ICommandTransport() = default;
    // 1 when the reply of the same type arrived in time, 0 otherwise.
    virtual int Transmit(uint8_t type, const uint8_t* payload, int n) = 0;
    // Sends without waiting for the reply: for a sender that repeats the
    // request on a clock of its own.
    virtual void Post(uint8_t type, const uint8_t* payload, int n) = 0;
};

}  // namespace tq
