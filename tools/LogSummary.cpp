/*
 * Drives a CLogFileReader through the whole log once and collects what the commands need. Each
 * record is counted, then either adds its clock stamp to the timeline or goes to the sweep
 * assembler, and only then reaches the listener. The ending and fault fields are copied from the
 * reader last, even when the header could not be read.
 */
#include "tools/LogSummary.h"

#include "persistence/LogSweeps.h"

namespace tq {

CLogSummary SummariseLog(CLogFileReader& reader, ILogPassListener* listener) {
    CLogSummary summary;
    summary.HeaderRead = reader.ReadHeader();
    if (summary.HeaderRead) {
        summary.Header = reader.Header();
        summary.Timeline.AddStamp(0, summary.Header.Stamp, 1);
        CLogSweepAssembler sweeps;
        CLogRecord record;
        while (reader.Next(record)) {
            ++summary.ByType[record.Type];
            if (record.Type == LOG_STATUS) {
                summary.Timeline.AddStamp(record.Offset, CLogFileReader::StampAt(record.Payload),
                                          reader.RecordsRead());
            } else if (sweeps.Add(record)) {
                if (sweeps.Sweep().Plan.Type != 6) ++summary.TriggeredSweeps;
                // The record that completes a sweep is announced twice: first as the sweep, then
                // by OnRecord below.
                if (listener != nullptr) listener->OnSweep(sweeps.Sweep(), summary.Timeline);
            }
            if (listener != nullptr) listener->OnRecord(record, summary.Timeline);
        }
        summary.Sweeps = sweeps.Completed();
    }
    summary.Ending = reader.Ending();
    summary.FaultOffset = reader.FaultOffset();
    summary.FaultText = reader.FaultText();
    summary.ReadFailed = reader.ReadFailed();
    summary.RecordsRead = reader.RecordsRead();
    summary.ClosingCount = reader.ClosingCount();
    summary.WholeBytes = reader.WholeBytes();
    summary.FileBytes = reader.BytesSeen();
    return summary;
}

CLogSummary SummariseLog(const uint8_t* data, size_t size) {
    CLogFileReader reader(data, size);
    return SummariseLog(reader);
}

}  // namespace tq
