// tarnquill-log plot: one picture of a recording (or of a stretch of its time
// and frequencies): waterfall, max-hold and average spectrum, axes, legend,
// time marks, clock steps and gaps. Plans that change during the recording
// are placed on one common frequency axis; frequencies a sweep did not cover
// stay grey in its rows.
#pragma once

#include <cstdio>
#include <string>
#include <vector>

namespace tq {

// args: the command's arguments after "plot".
int RunLogPlot(const std::vector<std::string>& args, std::FILE* out, std::FILE* err);

constexpr int PLOT_DEFAULT_MAX_WIDTH = 1200;
constexpr int PLOT_DEFAULT_MIN_WIDTH = 400;
constexpr int PLOT_DEFAULT_MAX_HEIGHT = 720;
constexpr int PLOT_MAX_SIDE = 20000;

}  // namespace tq
