/*
 * Feeds each frame to the current log writer, then to the listener, and assembles segment records
 * into sweeps to count them; a waiting writer takes over first when a sweep begins.
 */
#include "tools/RecordingSink.h"

#include "persistence/LogFileReader.h"
#include "persistence/LogWriter.h"

namespace tq {

void CRecordingSink::Use(CLogWriter* writer) {
    Writer = writer;
    Next = nullptr;
    if (TellSwitch) TellSwitch(writer);
}

void CRecordingSink::SetPending(uint8_t type, const uint8_t* body, int length) {
    CLogSegment segment;
    const bool isSegment = ReadLogSegment(type, body, length, segment);
    if (isSegment) {
        LastSegment.store(Clock::now().time_since_epoch());
        // Switching before the write below puts the sweep's first segment in the new file.
        if (Next != nullptr && segment.FirstBin == segment.Plan.StartBin) Use(Next);
    }
    if (Writer != nullptr) Writer->SetPending(type, body, length);
    if (Tell) Tell(type, body, length);
    if (isSegment) {
        CLogRecord record;
        record.Type = type;
        record.Length = static_cast<uint16_t>(length);
        record.Payload = body;
        if (Assembler.Add(record)) Sweeps.fetch_add(1);
    }
}

}  // namespace tq
