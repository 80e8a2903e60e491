/*
 * Reads a log once from start to end and gathers the reader's findings in a summary. Each record
 * after the header is counted, then gives either a clock stamp or a piece of a sweep. When the
 * header fails the records are skipped, but the ending and the fault are still filled in.
 */
#include "tools/LogSummary.h"

#include "persistence/LogSweeps.h"

namespace tq {

CLogSummary SummariseLog(const uint8_t* data, size_t size) {
    CLogSummary summary;
    summary.FileBytes = size;
    CLogFileReader reader(data, size);
    summary.HeaderRead = reader.ReadHeader();
    if (summary.HeaderRead) {
        summary.Header = reader.Header();
        summary.Timeline.AddStamp(0, summary.Header.Stamp);
        CLogSweepAssembler sweeps;
        CLogRecord record;
        while (reader.Next(record)) {
            ++summary.ByType[record.Type];
            if (record.Type == LOG_STATUS) {
                summary.Timeline.AddStamp(record.Offset, CLogFileReader::StampAt(record.Payload));
            } else if (sweeps.Add(record) && sweeps.Sweep().Plan.Type != 6) {
                ++summary.TriggeredSweeps;
            }
        }
        summary.Sweeps = sweeps.Completed();
    }
    summary.Ending = reader.Ending();
    summary.FaultOffset = reader.FaultOffset();
    summary.FaultText = reader.FaultText();
    summary.RecordsRead = reader.RecordsRead();
    summary.ClosingCount = reader.ClosingCount();
    summary.WholeBytes = reader.WholeBytes();
    return summary;
}

}  // namespace tq
