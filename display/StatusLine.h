// The sweep-plan readout under the plot.
#pragma once

class QPainter;

namespace tq {

class CAnalyzerState;

void DrawStatusLine(QPainter& painter, const CAnalyzerState& state);

}  // namespace tq
