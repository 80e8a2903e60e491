// Where the start-up conversation with the board stands: the reply it waits
// for, since when, and how often that request has been repeated. Reply 1 to
// an awaited firmware request leads to commands 2, 8 and 3 in turn; a reply
// nobody asked for leads nowhere. Guarded by SweepLock; the deadline is also
// kept in an atomic so the receiver thread can read it before it sleeps.
#pragma once

#include <atomic>
#include <chrono>
#include <cstdint>

namespace tq {

struct CStartupChain {
    using Clock = std::chrono::steady_clock;

    // The message type awaited: 1, 2, 8, or 6 for the first sweep segment
    // after command 3; 0 when the chain is not running.
    uint8_t Awaits = 0;
    uint8_t Repeats = 0;
    Clock::time_point SentAt{};
    // Chains that reached a sweep segment, for those who wait on one.
    uint32_t Completed = 0;
    // When the awaited reply is overdue, in steady-clock nanoseconds; 0: never.
    std::atomic<int64_t> DeadlineNs{0};
};

}  // namespace tq
