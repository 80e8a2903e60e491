// The command line of tarnquill-record: where the board is, the plan to
// sweep, where and how long to record, and how to report.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace tq {

enum class ERecordCommand { Run, Help, Version, Fail };

constexpr const char* RECORD_DEFAULT_OUTPUT = "tarnquill-%Y%m%d-%H%M%S.qz";

// The plan; unset fields take the factory default.
struct CRecordPlan {
    std::optional<double> CenterMHz, SpanMHz, StartMHz, StopMHz;
    std::optional<double> RbwKHz;
    std::optional<int> RefLevelDbm;
};

struct CRecordOptions {
    ERecordCommand Command = ERecordCommand::Run;
    std::string Error;  // for Fail: what was wrong, one line
    std::string Port;   // empty: TARNQUILL_PORT, else the card search
    CRecordPlan Plan;
    std::string Output = RECORD_DEFAULT_OUTPUT;  // strftime fields of the start time
    uint64_t DurationS = 0;                      // 0: until a signal
    uint64_t RotateBytes = 0;                    // 0: no rotation by size
    uint64_t RotateS = 0;                        // 0: no rotation by time
    bool Quiet = false;
    std::string Database;  // a database URL for the rows, alongside the file
};

CRecordOptions ParseRecordOptions(const std::vector<std::string>& args);
std::string RecordHelpText();

// "90", "90s", "15m", "1h", "2d" in seconds; nothing for anything else.
std::optional<uint64_t> ParseDuration(const std::string& text);
// "4096", "500k", "100M", "2G" (powers of 1024) in bytes.
std::optional<uint64_t> ParseSize(const std::string& text);

}  // namespace tq
