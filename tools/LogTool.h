// tarnquill-log: the command line over the log reader (info, check, csv,
// export).
#pragma once

#include <cstdio>
#include <string>
#include <vector>

namespace tq {

// Runs one command line (without the program name); returns the exit code.
int RunLogTool(const std::vector<std::string>& args, std::FILE* out, std::FILE* err);

std::string LogToolHelpText();

}  // namespace tq
