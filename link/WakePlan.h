// How the receiver thread sleeps when nothing is waiting on the line: the
// decision as a pure function of what the thread knows (state in, plan out),
// so it is proved by a table; the thread only carries the plan out.
#pragma once

#include <cstdint>
#include <optional>

namespace tq {

// Bits a byte takes on the line: start, eight data bits, stop.
constexpr int LINE_BITS_PER_BYTE = 10;

// How much later than the line time of a segment's rest a timed sleep ends.
// A line delivers in bursts (a USB adapter's packets, a pseudo-terminal's
// writes), so the last bytes often come a little after the line time: the
// later the thread wakes, the more often it finds the frame whole instead of
// waking twice, and the later a frame reaches the screen. The analyzer's
// main view takes the short one; where no one watches the frames as they
// come (a recorder, the start screen) the long one, which finds the frame
// whole nearly every time.
constexpr int64_t WAKE_SLACK_FOR_SCREEN_US = 250;
constexpr int64_t WAKE_SLACK_UNWATCHED_US = 2000;

struct CWakeInputs {
    bool Pollable = false;    // the open line has a descriptor to poll on
    bool Handleless = false;  // an open line with no descriptor
    bool WantWrite = false;   // the line had no room for the rest of a frame
    bool InFrame = false;     // a frame is being assembled, or a sweep streams
    int RestBytes = 0;        // bytes the line must still carry for the frame
    int LineRate = 0;         // bit/s; 0 when the line has no rate
    int64_t SinceLastSleepUs = 0;
    int64_t BytesSinceLastSleep = 0;  // read since the last sleep began
    bool LastSleepTimed = false;
    int64_t SlackUs = WAKE_SLACK_FOR_SCREEN_US;
    std::optional<int64_t> DeadlineInUs;  // the sink's deadline, from now
};

struct CWakePlan {
    // A timed sleep that only a signal ends early, for TimedUs.
    bool Timed = false;
    int64_t TimedUs = 0;
    // Otherwise poll() on the line and the wake-up descriptor; -1: no limit.
    int PollTimeoutMs = -1;
};

CWakePlan PlanWake(const CWakeInputs& in);

}  // namespace tq
