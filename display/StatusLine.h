// The sweep-plan readout under the plot, or the reconnect notice while the
// receiver's line is gone.
#pragma once

class QPainter;

namespace tq {

class CAnalyzerState;

constexpr const char* LINK_LOST_TEXT = "Receiver disconnected - reconnecting...";

void DrawStatusLine(QPainter& painter, const CAnalyzerState& state);

}  // namespace tq
