// One pass over a sweep log for the commands: the header, the records counted
// by type, the completed sweeps, the clock stamps, and how the file ends.
// Other work can ride along on the same pass (the file is read once, so a
// pipe serves as well as a file).
#pragma once

#include <array>
#include <cstdint>
#include <string>

#include "persistence/LogFileReader.h"
#include "persistence/LogTimeline.h"

namespace tq {

struct CLogSweep;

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
    bool ReadFailed = false;
    uint32_t RecordsRead = 0;
    uint32_t ClosingCount = 0;
    uint64_t WholeBytes = 0;
    uint64_t FileBytes = 0;
};

// Told of each record and each completed sweep as the pass reads them; a
// status record's stamp is in the timeline before the record is handed on.
class ILogPassListener {
public:
    virtual ~ILogPassListener() = default;
    virtual void OnRecord(const CLogRecord& record, const CLogTimeline& timeline) {
        (void)record;
        (void)timeline;
    }
    virtual void OnSweep(const CLogSweep& sweep, const CLogTimeline& timeline) {
        (void)sweep;
        (void)timeline;
    }
};

// Reads the reader to its end.
CLogSummary SummariseLog(CLogFileReader& reader, ILogPassListener* listener = nullptr);
CLogSummary SummariseLog(const uint8_t* data, size_t size);

}  // namespace tq
