#include "link/CommandLink.h"

#include <algorithm>
#include <cstdint>

#include "engine/AnalyzerState.h"
#include "link/FrameFormat.h"
#include "link/ReceiverThread.h"

namespace tq {

CCommandLink::CCommandLink(CAnalyzerState& state, CReceiverThread& receiver,
                           std::chrono::milliseconds replyTimeout)
    : State(state), Receiver(receiver), ReplyTimeout(replyTimeout) {}

void CCommandLink::Post(uint8_t type, const uint8_t* payload, int n) {
    uint8_t frame[ENCODE_BUFFER_BYTES];
    const int length = EncodeFrame(type, payload, std::min(n, MAX_ENCODED_PAYLOAD), frame);
    Receiver.QueueFrame(frame, length);
}

int CCommandLink::Transmit(uint8_t type, const uint8_t* payload, int n) {
    CPulseEvent* reply = type < MAX_TYPES ? &State.ReplyEvent[type] : nullptr;
    // Take the count before queueing, so a quick reply cannot slip past.
    const uint64_t generation = reply != nullptr ? reply->Generation() : 0;
    Post(type, payload, n);

    // Commands sent from the receiver thread are only queued: waiting here would
    // block the very thread that must write the frame and read the reply.
    if (reply == nullptr || Receiver.IsReceiverThread() || !Receiver.LineOpen()) return 0;
    // Checked after the count was taken: an Abort after this point pulses.
    if (Aborted.load()) return 0;

    CStateUnlockedScope unlocked(State.SweepLock);
    return reply->WaitAfter(generation, ReplyTimeout) ? 1 : 0;
}

void CCommandLink::Abort() {
    Aborted.store(true);
    for (CPulseEvent& reply : State.ReplyEvent) reply.Pulse();
}

}  // namespace tq
