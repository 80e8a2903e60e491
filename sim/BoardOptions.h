// The command line of tarnquill-board.
#pragma once

#include <string>
#include <vector>

#include "sim/BoardConfig.h"

namespace tq::sim {

enum class EBoardCommand { Run, Help, Version, Describe, Fail };

struct CBoardOptions {
    EBoardCommand Command = EBoardCommand::Run;
    CBoardConfig Config;
    std::string Error;  // for Fail: what was wrong, one line
};

CBoardOptions ParseBoardOptions(const std::vector<std::string>& args);
std::string BoardHelpText();
// The models and the simulated air, for --describe.
std::string BoardDescription(uint64_t seed);

}  // namespace tq::sim
