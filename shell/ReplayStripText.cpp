#include "shell/ReplayStripText.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

namespace tq {

std::string ReplayClockText(int64_t clockS) {
    const int64_t day = ((clockS % 86400) + 86400) % 86400;
    char text[16];
    std::snprintf(text, sizeof text, "%02d:%02d:%02d", static_cast<int>(day / 3600),
                  static_cast<int>(day / 60 % 60), static_cast<int>(day % 60));
    return text;
}

std::string ReplayStripText(const std::string& name, const CReplayStatus& status, bool retuned) {
    const double share = status.DurationS > 0.0 ? status.PositionS / status.DurationS : 1.0;
    const int percent = static_cast<int>(std::floor(std::clamp(share, 0.0, 1.0) * 100.0));
    std::string text = "Replay: " + name + "  " + ReplayClockText(status.ClockS) + " (" +
                       std::to_string(percent) + " %)";
    switch (status.Phase) {
        case EReplayPhase::Paused:
            text += " - paused";
            break;
        case EReplayPhase::Ended:
            text += " - ended";
            break;
        case EReplayPhase::Stopped:
            text += " - stopped: " + status.StopReason;
            break;
        case EReplayPhase::Waiting:
        case EReplayPhase::Playing:
            break;
    }
    if (retuned) text += std::string(" - ") + REPLAY_CANNOT_RETUNE;
    return text;
}

}  // namespace tq
