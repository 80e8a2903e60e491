// The payloads of the records the analyzer writes itself: the header, the
// once-a-second status record and the time mark. The header and the status
// record take a fresh clock and marker stamp first.
#pragma once

#include <cstdint>

#include "persistence/LogFileFormat.h"

namespace tq {

class CAnalyzerState;

void BuildHeaderPayload(CAnalyzerState& state, uint8_t out[LOG_HEADER_BYTES]);
void BuildStatusPayload(CAnalyzerState& state, uint8_t out[LOG_STATUS_BYTES]);
void BuildTimeMarkPayload(uint32_t timeMarkerVal, uint8_t out[LOG_TIME_MARK_BYTES]);

}  // namespace tq
