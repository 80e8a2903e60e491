// The start-up chain after an awaited reply 1: command 2, then 8, then 3 with
// normal acquisition, each sent when the reply before it came. A request whose
// reply is overdue (1000 ms; 2000 ms for the first sweep segment after
// command 3) is repeated up to three times; after that the chain moves on, or
// ends at the last step. Every call is made with SweepLock held.
#pragma once

#include <chrono>
#include <cstdint>
#include <optional>

#include "engine/StartupChain.h"

namespace tq {

class CAnalyzerState;

constexpr int CHAIN_REPEATS = 3;

// A valid message of `type` arrived: when it is the awaited one, the next
// request goes out.
void AdvanceStartupChain(CAnalyzerState& state, uint8_t type, CStartupChain::Clock::time_point now);
// The awaited reply did not come in time: repeat the request, or move on.
void StartupChainOverdue(CAnalyzerState& state, CStartupChain::Clock::time_point now);
// When the awaited reply is overdue; none while nothing is awaited with a
// time limit. Needs no lock.
std::optional<CStartupChain::Clock::time_point> StartupChainDeadline(const CAnalyzerState& state);

}  // namespace tq
