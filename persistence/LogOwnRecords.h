// The records a recording writes of its own into its log, for the analyzer
// and the unattended recorder alike: the status record once a second (then
// a sync, so a power loss costs at most the last second) and the time mark.
#pragma once

#include <cstdint>

namespace tq {

class CAnalyzerState;
class CLogWriter;

void WriteStatusRecord(CAnalyzerState& state, CLogWriter& writer);
void WriteTimeMarkRecord(CLogWriter& writer, uint32_t timeMarkerVal);

}  // namespace tq
