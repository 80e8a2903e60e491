/*
 * Paints the spectrum mode back to front: grid, traces, level axis, then the overlays, which need
 * the marker positions DrawTraces has just captured.
 */
#include "display/SpectrumView.h"

#include "display/LevelAxis.h"
#include "display/SpectrumPlot.h"
#include "engine/AnalyzerState.h"

namespace tq {

void CSpectrumView::DrawView(QPainter& painter, CViewPass& pass) {
    Plot.DrawGrid(painter);
    Plot.DrawTraces(painter, pass.State);
    Axis.Paste(painter, pass.State.RefLvl(), [](QPainter& strip, int refLvl) {
        DrawLevelAxis(strip, static_cast<int16_t>(refLvl));
    });
    Plot.DrawOverlays(painter, pass.State, pass.LogFileBytes);
}

}  // namespace tq
