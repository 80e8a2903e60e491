// The analyzer's command line: what the program is asked to do, read before
// any window or display connection exists, so --help and a mistyped option
// never open a window.
#pragma once

#include <optional>
#include <string>
#include <vector>

namespace tq {

enum class EProgramCommand { Run, Help, Version, Fail };

// Exit codes of the analyzer, each with one meaning.
constexpr int EXIT_RAN = 0;
constexpr int EXIT_NOT_STARTED = 1;  // no window could be built, or the recording not played
constexpr int EXIT_USAGE = 2;        // a command line it does not understand

// The window scales --scale accepts.
constexpr double SCALE_LEAST = 1.0;
constexpr double SCALE_MOST = 6.0;

struct CCommandLine {
    EProgramCommand Command = EProgramCommand::Run;
    std::optional<std::string> Port;  // --port, as TARNQUILL_PORT
    std::optional<double> Scale;      // --scale
    // A recording played in place of a board: FILE.qz or --replay FILE.
    std::string ReplayPath;
    double ReplaySpeed = 1.0;
    double ReplayFromS = 0.0;
    bool ReplayLoop = false;
    // Arguments left for the toolkit (-platform NAME, -display NAME, ...), in order.
    std::vector<std::string> ToolkitArgs;
    std::string Error;  // for Fail: what was wrong, one line
};

// args: the arguments after the program's name.
CCommandLine ParseCommandLine(const std::vector<std::string>& args);
std::string CommandLineHelp();
std::string VersionText();

}  // namespace tq
