/*
 * Paints the spectrum plot whole, or only in the columns a change has reached. A pass captures the
 * marker points, then compares everything the overlays read with what the last pass left in Drawn;
 * a difference, or a request in the pass itself, makes it whole. A whole pass paints grid, traces,
 * level axis and overlays in that order, while a partial one repeats grid, traces and overlays
 * span by span. Touched ends up holding the rectangles that were painted.
 */
#include "display/TraceModeView.h"

#include <QPainter>
#include <algorithm>

#include "display/LevelAxis.h"
#include "display/MainViewLayout.h"
#include "display/TracePass.h"
#include "engine/AnalyzerState.h"

namespace tq {

namespace {

CSpectrumView::CInputs Inputs(const CAnalyzerState& state, CSpectrumPlot& plot,
                              uint32_t logFileBytes) {
    CSpectrumView::CInputs in;
    in.RefLvl = state.RefLvl();
    in.SweepBins = state.SweepBins;
    in.StartBin = state.StartBin();
    in.Stride = state.Stride();
    // TraceRecord 1 to 3 are the drawn traces; Modes counts them from 0.
    for (int k = 1; k <= 3; ++k) in.Modes[k - 1] = state.TraceRecord[k].Mode;
    const CPlotMarkers& markers = plot.Markers;
    in.MarkerOn = markers.MarkerOn;
    in.DeltaOn = markers.DeltaOn;
    in.MarkerTrace = markers.MarkerTrace;
    in.MarkerBin = markers.MarkerBin;
    in.DeltaBin = markers.DeltaBin;
    in.MarkerFound = plot.MarkerFound;
    in.DeltaFound = plot.DeltaFound;
    in.MarkerX = plot.MarkerX;
    in.MarkerY = plot.MarkerY;
    in.DeltaX = plot.DeltaX;
    in.DeltaY = plot.DeltaY;
    in.MarkerLevel = plot.MarkerLevel;
    in.DeltaLevel = plot.DeltaLevel;
    in.ScreenAvg = state.ScreenAvg;
    in.AvgCount = state.AvgCount;
    in.VideoSmoothOn = state.VideoSmoothOn;
    in.VideoSmoothVal = state.VideoSmoothVal;
    in.BoardFlags = state.BoardFlags();
    in.TimeMarkerShow = state.PanelSwitches.TimeMarkerShow;
    in.TimeMarkerVal = state.TimeMarkerVal;
    in.TriggerState = state.TriggerState;
    in.TriggerLevel = state.TriggerLevel;
    // CInputs compares this text by pointer, which works because Text returns one of two constants
    // or null.
    in.TriggerText = plot.TriggerLine.Text(state);  // held for a while after a triggered segment
    in.Logging = state.Logging;
    in.LogFileBytes = logFileBytes;
    in.ViewChannels = state.PanelSwitches.GetViewChannels();
    in.BGPreset = state.BGPreset;
    in.APreset = state.APreset;
    return in;
}

}  // namespace

void CSpectrumView::DrawView(QPainter& painter, CViewPass& pass) {
    CAnalyzerState& state = pass.State;
    // Has to come before Inputs: it applies a pending recentre and refreshes the marker points, so
    // a marker whose level moved makes the inputs differ and the pass whole.
    Plot.CaptureMarkers(state);
    const CInputs inputs = Inputs(state, Plot, pass.LogFileBytes);
    // Without a record of what changed (Changes.All) a pass is whole.
    const bool whole = pass.Whole || pass.Changes.All || !(inputs == Drawn);
    const uint32_t bins = std::min<uint32_t>(state.SweepBins, MAX_POINTS);
    const CBinColumns columns{PLOT_FIRST_COLUMN, PLOT_COLUMNS, state.SweepBins, bins};
    // Asked on whole passes too, although they leave the spans unused.
    const CColumnSpans spans = Span.Next(state, columns, pass.Changes, whole);

    if (whole) {
        Plot.DrawGrid(painter);
        Plot.DrawTraces(painter, state);
        // Partial passes can skip the axis because RefLvl is among the inputs: a new reference
        // level makes the pass whole.
        Axis.Paste(painter, state.RefLvl(), [](QPainter& strip, int refLvl) {
            DrawLevelAxis(strip, static_cast<int16_t>(refLvl));
        });
        Plot.DrawOverlays(painter, state, pass.LogFileBytes);
        pass.Touched.Clear();
        pass.Touched.Add(PLOT_IMAGE_RECT.ToQRect());
        pass.Touched.Add(LEVEL_AXIS_PAINTED.ToQRect());
    } else {
        pass.Touched.Clear();
        // With no span the pass still finds the peak, which no column holds alone.
        if (spans.Count == 0) Plot.DrawTraces(painter, state, CColumnSpan{});
        for (const CColumnSpan& span : spans) {
            const QRect columnsRect(span.Left, PLOT_IMAGE_RECT.Top, span.Width(),
                                    PLOT_IMAGE_RECT.Height());
            Plot.DrawGrid(painter, span);
            Plot.DrawTraces(painter, state, span);
            painter.save();
            // The overlays know nothing of spans. The clip keeps them to the columns whose grid
            // was just renewed; elsewhere they would be painted again over their own pixels.
            painter.setClipRect(columnsRect);
            Plot.DrawOverlays(painter, state, pass.LogFileBytes);
            painter.restore();
            pass.Touched.Add(columnsRect);
        }
    }
    // The overlays move markers they did not find; a later pass compares with that.
    Drawn = Inputs(state, Plot, pass.LogFileBytes);
}

}  // namespace tq
