/*
 * Builds each payload in a local buffer of the exact size the format gives its type, then passes
 * it to the writer; only the status record is followed by a sync.
 */
#include "persistence/LogOwnRecords.h"

#include "persistence/LogFileFormat.h"
#include "persistence/LogRecords.h"
#include "persistence/LogWriter.h"

namespace tq {

void WriteStatusRecord(CAnalyzerState& state, CLogWriter& writer) {
    uint8_t payload[LOG_STATUS_BYTES];
    BuildStatusPayload(state, payload);
    writer.WriteRecord(LOG_STATUS, payload, LOG_STATUS_BYTES);
    writer.Sync();
}

void WriteTimeMarkRecord(CLogWriter& writer, uint32_t timeMarkerVal) {
    uint8_t payload[LOG_TIME_MARK_BYTES];
    BuildTimeMarkPayload(timeMarkerVal, payload);
    writer.WriteRecord(LOG_TIME_MARK, payload, LOG_TIME_MARK_BYTES);
}

}  // namespace tq
