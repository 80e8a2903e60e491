// The receiver thread's sleep decision: when it sleeps for the line time of
// the rest of a segment, and when it waits on the line itself.
#include "link/WakePlan.h"

#include <gtest/gtest.h>

namespace tq {
namespace {

TEST(WakePlan, SleepsThroughASegmentOnlyWhileTheLineCanBeTrusted) {
    // 115200 bit/s: 11520 bytes a second, 86.8 us a byte.
    CWakeInputs streaming;
    streaming.Pollable = true;
    streaming.InFrame = true;
    streaming.RestBytes = 800;
    streaming.LineRate = 115200;
    // At 11520 bytes a second, 70000 us carry 806 bytes, so the base case runs at exactly the line
    // rate. The allowance row reaches 806 * 5 / 4 + 128 = 1135 bytes and still sleeps; 5000 bytes
    // do not.
    streaming.SinceLastSleepUs = 70000;
    streaming.BytesSinceLastSleep = 806;
    struct CCase {
        const char* What;
        CWakeInputs In;
        bool Timed;
        int64_t TimedUs;
        int PollTimeoutMs;
    };
    // Works on a copy, so each row differs from the streaming base only in the fields it names.
    const auto with = [&](auto change) {
        CWakeInputs in = streaming;
        change(in);
        return in;
    };
    // 800 bytes take 69444 us, and the default slack of 250 us makes 69694; a slack of 2000 makes
    // 71444. A past deadline gives 0, not a negative sleep. In untimed rows -1 means a poll
    // without a time limit; in timed rows it is not compared.
    const CCase cases[] = {
        {"a segment streams: its line time plus the slack", streaming, true, 69694, -1},
        {"the sink's deadline comes first", with([](CWakeInputs& in) { in.DeadlineInUs = 2000; }),
         true, 2000, -1},
        {"a deadline already past", with([](CWakeInputs& in) { in.DeadlineInUs = -5; }), true, 0,
         -1},
        {"the rest is short: waited for on the line",
         with([](CWakeInputs& in) { in.RestBytes = 10; }), false, 0, -1},
        {"the line had no room: poll for it", with([](CWakeInputs& in) { in.WantWrite = true; }),
         false, 0, -1},
        {"between frames, nothing streaming", with([](CWakeInputs& in) { in.InFrame = false; }),
         false, 0, -1},
        {"the far end outruns the rate",
         with([](CWakeInputs& in) { in.BytesSinceLastSleep = 5000; }), false, 0, -1},
        {"a burst within the allowance",
         with([](CWakeInputs& in) { in.BytesSinceLastSleep = 806 * 5 / 4 + 128; }), true, 69694,
         -1},
        {"a timed sleep brought nothing: only the line wakes it", with([](CWakeInputs& in) {
             // Both fields are needed: a timed sleep that brought bytes may be followed by
             // another, as a later row shows.
             in.LastSleepTimed = true;
             in.BytesSinceLastSleep = 0;
         }),
         false, 0, -1},
        {"a recorder's longer slack", with([](CWakeInputs& in) { in.SlackUs = 2000; }), true, 71444,
         -1},
        {"a timed sleep that brought bytes may be repeated",
         with([](CWakeInputs& in) { in.LastSleepTimed = true; }), true, 69694, -1},
        {"no rate on the line", with([](CWakeInputs& in) { in.LineRate = 0; }), false, 0, -1},
        {"polling, the deadline rounded up to whole milliseconds", with([](CWakeInputs& in) {
             // 2001 us become 3 ms; rounding down to 2 would end the poll before the deadline.
             in.InFrame = false;
             in.DeadlineInUs = 2001;
         }),
         false, 0, 3},
        {"an open line with no descriptor: a short timer", with([](CWakeInputs& in) {
             // With nothing to poll, an endless wait could miss input, so the plan falls back to 5
             // ms.
             in.Pollable = false;
             in.Handleless = true;
         }),
         false, 0, 5},
        {"no descriptor, a nearer deadline", with([](CWakeInputs& in) {
             // The nearer of the two limits wins: 1000 us is 1 ms, below the 5 ms timer.
             in.Pollable = false;
             in.Handleless = true;
             in.DeadlineInUs = 1000;
         }),
         false, 0, 1},
    };
    for (const CCase& c : cases) {
        SCOPED_TRACE(c.What);
        const CWakePlan plan = PlanWake(c.In);
        EXPECT_EQ(plan.Timed, c.Timed);
        // Only the field that belongs to the chosen kind of wait is compared.
        if (c.Timed) {
            EXPECT_EQ(plan.TimedUs, c.TimedUs);
        } else {
            EXPECT_EQ(plan.PollTimeoutMs, c.PollTimeoutMs);
        }
    }
}

}  // namespace
}  // namespace tq
