// The command path of the running program: encode, queue on the receiver
// thread, and wait up to a second for the reply of the same type.
#pragma once

#include <atomic>
#include <chrono>

#include "engine/CommandTransport.h"

namespace tq {

class CAnalyzerState;
class CReceiverThread;

class CCommandLink : public ICommandTransport {
public:
    CCommandLink(CAnalyzerState& state, CReceiverThread& receiver,
                 std::chrono::milliseconds replyTimeout = std::chrono::milliseconds(1000));

    int Transmit(uint8_t type, const uint8_t* payload, int n) override;
    // Encodes and queues the frame without waiting for its reply.
    void Post(uint8_t type, const uint8_t* payload, int n) override;
    // Ends every reply wait now and makes later ones return at once: the
    // program is closing.
    void Abort();

private:
    CAnalyzerState& State;
    CReceiverThread& Receiver;
    std::chrono::milliseconds ReplyTimeout;
    std::atomic<bool> Aborted{false};
};

}  // namespace tq
