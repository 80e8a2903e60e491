// The spectrum plot: its grid, the three traces with the bins of the latest
// segment in a brighter pen, the level axis and the overlays, and the peak
// and marker points the trace pass captures on the way.
#pragma once

#include <QPen>
#include <array>
#include <cstdint>

#include "display/ColumnPolyline.h"
#include "display/PlotColumns.h"
#include "display/PlotMapping.h"
#include "display/PlotPens.h"
#include "display/TraceLayer.h"
#include "display/TriggerLine.h"
#include "engine/SharedViewSettings.h"

class QPainter;

namespace tq {

class CAnalyzerState;

class CSpectrumPlot {
public:
    // The marker settings live in the analyzer state, where the settings and
    // the log stamps read them.
    explicit CSpectrumPlot(CPlotMarkers& markers);
    virtual ~CSpectrumPlot();
    CSpectrumPlot(const CSpectrumPlot&) = delete;
    CSpectrumPlot& operator=(const CSpectrumPlot&) = delete;

    void DrawGrid(QPainter& painter) const;
    // The grid in a span of plot columns only.
    void DrawGrid(QPainter& painter, const CColumnSpan& span) const;
    void DrawTraces(QPainter& painter, CAnalyzerState& state);
    // Only the traces' pixels in a span of plot columns, as the whole pass
    // would draw them there; the peak is found from each column's peak, kept
    // from the pass that last drew the column.
    void DrawTraces(QPainter& painter, CAnalyzerState& state, const CColumnSpan& span);
    // The marker and delta points of the marker trace, and a pending recentre.
    void CaptureMarkers(CAnalyzerState& state);
    // The full overlay set; it also moves markers the last trace pass did not
    // find to the middle of the sweep.
    void DrawOverlays(QPainter& painter, const CAnalyzerState& state, uint32_t logFileBytes);

    const QPen& Pen(EPlotPen pen) const { return Pens[pen]; }

    CPlotMarkers& Markers;
    int16_t MarkerX = 0;
    int16_t MarkerY = 0;
    double MarkerLevel = -130.0;
    int16_t DeltaX = 0;
    int16_t DeltaY = 0;
    double DeltaLevel = -130.0;
    bool MarkerFound = false;
    bool DeltaFound = false;
    CTriggerLine TriggerLine;

private:
    // The highest level of a column's bins and the first bin to reach it.
    struct CColumnPeak {
        int16_t Level = INT16_MIN;
        uint32_t Bin = 0;
    };
    void FindPeak(const CAnalyzerState& state);

    std::array<QPen, PLOT_PENS> Pens;
    std::array<std::array<CColumnPeak, PLOT_COLUMNS>, 3> ColumnPeaks;
    CColumnPolyline Polyline;
    CTraceLayer Layer;
};

}  // namespace tq
