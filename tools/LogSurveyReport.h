// tarnquill-log report: the recording (span of time, sweeps, plans, gaps,
// clock steps, time marks, noise floor) and, per Wi-Fi channel and per 1 MHz
// slice of the bands without a channel plan, occupancy above a threshold,
// peak level and when, average level; the strongest distinct peaks. As a
// text table, or JSON.
#pragma once

#include <cstdio>
#include <string>
#include <vector>

namespace tq {

// args: the command's arguments after "report".
int RunLogSurveyReport(const std::vector<std::string>& args, std::FILE* out, std::FILE* err);

// The default threshold: this far above the noise floor.
constexpr double REPORT_THRESHOLD_ABOVE_FLOOR_DB = 10.0;

}  // namespace tq
