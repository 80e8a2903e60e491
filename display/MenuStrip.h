// The menu strip at the bottom of the view: the page's bitmap and, on page 2,
// patches over the preset buttons of bands the receiver lacks.
#pragma once

class QPainter;

namespace tq {

class CAnalyzerState;

void DrawMenuStrip(QPainter& painter, const CAnalyzerState& state, int page);

}  // namespace tq
