#include "link/StartupChain.h"

#include "engine/AnalyzerState.h"
#include "engine/Commands.h"
#include "link/Dispatch.h"

namespace tq {

namespace {

using namespace std::chrono_literals;
using Clock = CStartupChain::Clock;

int StartNormalAcquisition(CAnalyzerState& state) { return SetAcqMode(state, ACQ_NORMAL); }

struct CChainLink {
    uint8_t Awaits;                      // the reply this link waits for
    int (*Request)(CAnalyzerState&);     // what asks for it; null: the bring-up does
    std::chrono::milliseconds Patience;  // how long its reply may take
};

// In order: each awaited reply leads to the next link's request.
constexpr CChainLink CHAIN[] = {
    {MSG_FIRMWARE, nullptr, 0ms},
    {MSG_SERIAL, RequestSerial, 1000ms},
    {MSG_BANDS, RequestBands, 1000ms},
    {MSG_SWEEP_SEGMENT, StartNormalAcquisition, 2000ms},
};
constexpr int CHAIN_LINKS = static_cast<int>(sizeof CHAIN / sizeof CHAIN[0]);

int LinkAwaiting(uint8_t type) {
    for (int k = 0; k < CHAIN_LINKS; ++k) {
        if (CHAIN[k].Awaits == type) return k;
    }
    return -1;
}

void Send(CAnalyzerState& state, int link, Clock::time_point now) {
    CStartupChain& chain = state.StartupChain;
    chain.Awaits = CHAIN[link].Awaits;
    chain.SentAt = now;
    chain.DeadlineNs.store((now + CHAIN[link].Patience).time_since_epoch().count());
    CHAIN[link].Request(state);
}

void MoveOn(CAnalyzerState& state, int link, Clock::time_point now) {
    CStartupChain& chain = state.StartupChain;
    chain.Repeats = 0;
    if (link + 1 < CHAIN_LINKS) {
        Send(state, link + 1, now);
        return;
    }
    chain.Awaits = 0;
    chain.DeadlineNs.store(0);
}

}  // namespace

void AdvanceStartupChain(CAnalyzerState& state, uint8_t type, Clock::time_point now) {
    if (type == MSG_TRIGGERED_SEGMENT) type = MSG_SWEEP_SEGMENT;
    CStartupChain& chain = state.StartupChain;
    if (chain.Awaits == 0 || chain.Awaits != type) return;
    if (type == MSG_SWEEP_SEGMENT) ++chain.Completed;
    MoveOn(state, LinkAwaiting(type), now);
}

void StartupChainOverdue(CAnalyzerState& state, Clock::time_point now) {
    CStartupChain& chain = state.StartupChain;
    const int link = LinkAwaiting(chain.Awaits);
    if (chain.Awaits == 0 || link < 0 || CHAIN[link].Request == nullptr) return;
    if (now < chain.SentAt + CHAIN[link].Patience) return;
    if (chain.Repeats < CHAIN_REPEATS) {
        ++chain.Repeats;
        Send(state, link, now);
        return;
    }
    // Given up: a missing serial number or band table should not keep the
    // board from sweeping, so the chain goes on; at its last link it ends.
    MoveOn(state, link, now);
}

std::optional<Clock::time_point> StartupChainDeadline(const CAnalyzerState& state) {
    const int64_t ns = state.StartupChain.DeadlineNs.load();
    if (ns == 0) return std::nullopt;
    return Clock::time_point(Clock::duration(ns));
}

}  // namespace tq
