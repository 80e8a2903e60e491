#include "link/WakePlan.h"

#include <algorithm>
#include <climits>

namespace tq {

namespace {
// Only for a pipe with no descriptor to sleep on.
constexpr int HANDLELESS_SLEEP_MS = 5;
// Below this the rest is waited for in poll() on the line.
constexpr int64_t SHORTEST_TIMED_SLEEP_US = 1500;
// More than the line rate allows plus this much since the last sleep began,
// and the far end is faster than the rate (a flood, a replay, a USB device
// that ignores the rate): then only the line wakes the thread.
constexpr int64_t LINE_BURST_BYTES = 128;
}  // namespace

CWakePlan PlanWake(const CWakeInputs& in) {
    CWakePlan plan;
    const int rate = in.Pollable ? in.LineRate : 0;
    // Everything read since the last sleep began came in since then: the
    // thread sleeps only with nothing waiting.
    const int64_t carried = in.SinceLastSleepUs * rate / (LINE_BITS_PER_BYTE * 1000000);
    const bool lineOutrunsRate =
        rate > 0 && in.BytesSinceLastSleep > carried * 5 / 4 + LINE_BURST_BYTES;
    const bool readSinceSleep = in.BytesSinceLastSleep > 0;
    // Inside a sweep segment the rest cannot be there before the line has
    // carried it: sleep that long instead of waking for every few bytes. A
    // timed sleep that brought nothing is not repeated: the far end may have
    // stopped, and then only the line may wake the thread. The last few
    // bytes are waited for on the line itself.
    const int64_t restUs =
        rate > 0 ? int64_t{in.RestBytes} * LINE_BITS_PER_BYTE * 1000000 / rate : 0;
    if (restUs >= SHORTEST_TIMED_SLEEP_US && !in.WantWrite && in.InFrame && !lineOutrunsRate &&
        !(in.LastSleepTimed && !readSinceSleep)) {
        plan.Timed = true;
        plan.TimedUs = restUs + std::max<int64_t>(in.SlackUs, 0);
        if (in.DeadlineInUs) plan.TimedUs = std::clamp<int64_t>(*in.DeadlineInUs, 0, plan.TimedUs);
        return plan;
    }
    plan.PollTimeoutMs = in.Handleless ? HANDLELESS_SLEEP_MS : -1;
    if (in.DeadlineInUs) {
        // Rounded up, so the thread does not wake just before the time.
        const int64_t ms = (std::max<int64_t>(*in.DeadlineInUs, 0) + 999) / 1000;
        const int untilDeadline = static_cast<int>(std::min<int64_t>(ms, INT_MAX));
        plan.PollTimeoutMs =
            plan.PollTimeoutMs < 0 ? untilDeadline : std::min(plan.PollTimeoutMs, untilDeadline);
    }
    return plan;
}

}  // namespace tq
