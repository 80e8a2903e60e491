// The sweep-plan readout under the plot, or the reconnect notice while the
// receiver's line is gone.
#pragma once

class QPainter;
class QString;

namespace tq {

class CAnalyzerState;

constexpr const char* LINK_LOST_TEXT = "Receiver disconnected - reconnecting...";

void DrawStatusLine(QPainter& painter, const CAnalyzerState& state);

// The sweep-plan readout: the plan the board reported, or the one asked for
// while the board has reported none (no board yet, or none at all).
QString StatusLineText(const CAnalyzerState& state);

}  // namespace tq
