// One pass over a sweep log for the info and check commands: the header, the
// records counted by type, the completed sweeps, the clock stamps, and how
// the file ends.
#pragma once

#include <array>
#include <cstdint>
#include <string>

#include "persistence/LogFileReader.h"
#include "persistence/LogTimeline.h"

namespace tq {

struct CLogSummary {
    bool HeaderRead = false;
    CLogHeader Header;
    std::array<uint64_t, 256> ByType{};  // records after the header, by type byte
    uint64_t Sweeps = 0;                 // completed sweeps, normal and triggered
    uint64_t TriggeredSweeps = 0;
    CLogTimeline Timeline;
    ELogEnding Ending = ELogEnding::Reading;
    uint64_t FaultOffset = 0;
    std::string FaultText;
    uint32_t RecordsRead = 0;
    uint32_t ClosingCount = 0;
    uint64_t WholeBytes = 0;
    uint64_t FileBytes = 0;
};

CLogSummary SummariseLog(const uint8_t* data, size_t size);

}  // namespace tq
