// The line the program prints every second, so a person sees the board is
// alive: line rate, acquisition, plan, throughput and commands.
#pragma once

#include <string>

#include "sim/BoardRunner.h"

namespace tq::sim {

std::string FormatStatusLine(const CBoardSnapshot& now, const CBoardSnapshot& before);

}  // namespace tq::sim
