// The texts of the info and check commands, from a log summary.
#pragma once

#include <string>

#include "tools/LogSummary.h"

namespace tq {

// Exit codes of check (and of info for a file that is no log).
constexpr int LOG_EXIT_SOUND = 0;       // closed by its closing record
constexpr int LOG_EXIT_INCOMPLETE = 1;  // no closing record, or a torn last record
constexpr int LOG_EXIT_DAMAGED = 2;     // not a log, or a fault before its end
constexpr int LOG_EXIT_UNREADABLE = 3;  // the file cannot be read
constexpr int LOG_EXIT_USAGE = 64;

// printf into a string, for the commands' texts (lines of up to 511 characters).
std::string LogFormat(const char* format, ...) __attribute__((format(printf, 1, 2)));

// Text from the file, with anything that is not printable ASCII escaped, so
// stray bytes cannot upset a terminal.
std::string LogPrintable(const std::string& text);

std::string LogInfoText(const std::string& path, const CLogSummary& summary);
// The one-paragraph verdict of check, and its exit code.
std::string LogCheckText(const std::string& path, const CLogSummary& summary);
int LogCheckExit(const CLogSummary& summary);

// "clock set back 3599 s at record 1234"; the steps of a timeline joined by
// `separator`, or "none".
std::string ClockStepText(const CLogClockStep& step);
std::string ClockStepsText(const CLogTimeline& timeline, const char* separator);

}  // namespace tq
