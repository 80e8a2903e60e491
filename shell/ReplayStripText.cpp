/*
 * Builds the strip's words from a replay status alone, keeping no state between calls.
 */
#include "shell/ReplayStripText.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

namespace tq {

std::string ReplayClockText(int64_t clockS) {
    // The remainder of a negative number is negative in C++, hence the second step: -1 gives
    // 86399, shown as 23:59:59, and 90061 gives 3661, shown as 01:01:01.
    const int64_t day = ((clockS % 86400) + 86400) % 86400;
    char text[16];
    std::snprintf(text, sizeof text, "%02d:%02d:%02d", static_cast<int>(day / 3600),
                  static_cast<int>(day / 60 % 60), static_cast<int>(day % 60));
    return text;
}

std::string ReplayStripText(const std::string& name, const CReplayStatus& status, bool retuned) {
    // A recording without a duration counts as fully played, which also avoids dividing by zero.
    const double share = status.DurationS > 0.0 ? status.PositionS / status.DurationS : 1.0;
    // Rounded down, so 99.9 % shows as 99 and 100 appears only at the end.
    const int percent = static_cast<int>(std::floor(std::clamp(share, 0.0, 1.0) * 100.0));
    // What changed comes first: the strip is narrow and cuts off the end.
    const char* lead = "Replay: ";
    if (status.Phase == EReplayPhase::Paused) lead = "Replay paused: ";
    if (status.Phase == EReplayPhase::Ended) lead = "Replay ended: ";
    if (status.Phase == EReplayPhase::Stopped) lead = "Replay stopped: ";
    std::string text = lead + name + "  " + ReplayClockText(status.ClockS) + " (" +
                       std::to_string(percent) + " %)";
    if (status.Phase == EReplayPhase::Stopped) text += ": " + status.StopReason;
    if (retuned) text = std::string(REPLAY_CANNOT_RETUNE) + " - " + text;
    return text;
}

}  // namespace tq
