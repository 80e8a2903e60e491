/*
 * Repaints the whole spectrum plot on each pass, traces before overlays, because DrawTraces
 * captures the marker points the overlays use.
 */
#include "display/TraceView.h"

#include "display/TracePlot.h"

namespace tq {

void CSpectrumView::DrawView(QPainter& painter, CViewPass& pass) {
    Plot.DrawGrid(painter);
    Plot.DrawTraces(painter, pass.State);
    Plot.DrawLevelAxis(painter, pass.State);
    Plot.DrawOverlays(painter, pass.State, pass.LogFileBytes);
}

}  // namespace tq
