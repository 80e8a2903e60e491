// The status strip's words while a recording plays in place of a board:
// "Replay: survey.qz  12:04:31 (35 %)", the recorded clock and how far in;
// paused, ended or stopped (with the reason) say so first, and so does a
// plan command that the replay could not follow.
#pragma once

#include <string>

#include "link/ReplaySource.h"

namespace tq {

constexpr const char* REPLAY_CANNOT_RETUNE = "a replay cannot retune";

// `name`: the file's name; `retuned`: the operator asked for another plan a
// moment ago.
std::string ReplayStripText(const std::string& name, const CReplayStatus& status, bool retuned);

// The recorded clock's time of day, "12:04:31".
std::string ReplayClockText(int64_t clockS);

}  // namespace tq
