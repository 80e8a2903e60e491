/*
 * Draws the spectrum's grid, traces and overlays. DrawTraces walks every bin of each trace that is
 * not blank, feeding a polyline for the picture and noting the peak bin and the marker and delta
 * positions on the way. DrawOverlays hands this object on, so it belongs after DrawTraces in the
 * same pass.
 */
#include "display/SpectrumPlot.h"

#include <QPainter>
#include <algorithm>

#include "display/DrawResourceBitmap.h"
#include "display/MainViewLayout.h"
#include "display/PlotMapping.h"
#include "display/TraceOverlays.h"
#include "engine/AnalyzerState.h"
#include "resources/DisplayBitmaps.h"

namespace tq {

namespace {

// Start value of the peak search: with no level above -200 dBm, PeakBin stays 0.
constexpr int16_t PEAK_FLOOR_DBM = -200;

}  // namespace

CSpectrumPlot::CSpectrumPlot(CPlotMarkers& markers) : Markers(markers) {
    for (int i = 0; i < PLOT_PENS; ++i) {
        QPen pen{QColor(PLOT_PEN_COLOURS[i])};
        pen.setWidth(1);
        pen.setStyle(Qt::SolidLine);
        // The flat cap is what leaves the end point out; QPen's default square cap would cover it.
        pen.setCapStyle(Qt::FlatCap);
        Pens[i] = pen;
    }
}

CSpectrumPlot::~CSpectrumPlot() = default;

void CSpectrumPlot::DrawGrid(QPainter& painter) const {
    DrawResourceBitmap(painter, BITMAP_SPECTRUM_GRID, PLOT_IMAGE_RECT.Left, PLOT_IMAGE_RECT.Top,
                       PLOT_IMAGE_RECT.Width(), PLOT_IMAGE_RECT.Height());
}

// Every bin is visited for the peak and the marker captures; the drawing
// goes through the column reduction, which paints what the polyline through
// all bins would.
void CSpectrumPlot::DrawTraces(QPainter& painter, CAnalyzerState& state) {
    // Cleared ahead of the return for an empty sweep, so no marker position from an earlier pass
    // survives it.
    Markers.PeakBin = 0;
    MarkerFound = false;
    DeltaFound = false;
    int16_t peak = PEAK_FLOOR_DBM;
    // A one-shot request: it is taken and reset here, before MarkerBin is read for the captures
    // below.
    if (state.MarkerRecentre) {
        Markers.MarkerBin = static_cast<uint16_t>(state.MarkerRecentreBin);
        state.MarkerRecentre = 0;
    }

    const uint32_t sweepBins = state.SweepBins;
    if (sweepBins == 0) return;
    const uint32_t bins = std::min<uint32_t>(sweepBins, MAX_POINTS);
    const int16_t refLvl = state.RefLvl();
    const uint64_t freshFirst = state.SegmentStartBin;
    const uint64_t freshEnd = freshFirst + state.SegmentBins;
    const int markerTrace = Markers.MarkerTrace;
    const uint32_t markerBin = Markers.MarkerBin;
    const uint32_t deltaBin = Markers.DeltaBin;
    Layer.Begin(painter, PLOT_DATA_RECT);

    for (int k = 1; k <= 3; ++k) {
        const CTraceRecord& trace = state.TraceRecord[k];
        const int16_t mode = trace.Mode;
        if (mode == TRACE_BLANK) continue;
        const bool freshShown = mode > TRACE_FREEZE;
        const bool markerTraceHere = k == markerTrace;
        EPlotPen pen = TracePen(k);
        Polyline.Clear();

        // Column of bin j without a division per bin: the column steps each
        // time j x 200 passes a multiple of the sweep's bins.
        int column = PLOT_FIRST_COLUMN;
        uint64_t scaled = 0;
        uint64_t nextColumnAt = sweepBins;

        for (uint32_t j = 0; j < bins; ++j) {
            EPlotPen wanted = pen;
            if (freshShown && j == freshFirst) wanted = FreshTracePen(k);
            // Tested after the fresh start, so a segment of no bins, where both fall on the same
            // j, keeps the plain pen. A segment reaching past the last drawn bin stays fresh up to
            // the final Draw.
            if (j == freshEnd) wanted = TracePen(k);
            if (wanted != pen) {
                Polyline.Draw(Layer, PLOT_PEN_COLOURS[pen]);
                pen = wanted;
            }

            const int16_t v = TruncateLevel(trace.Level[j]);
            // Strictly greater, so among equal levels the lowest trace number and then the lowest
            // bin keeps the peak.
            if (v > peak) {
                peak = v;
                Markers.PeakBin = static_cast<uint16_t>(j);
            }
            // A loop, as short sweeps skip columns: with 100 bins, bin 1 has scaled = 200 and
            // passes 100 and 200, landing on column 31. With 400 bins the column moves on every
            // second bin.
            while (scaled >= nextColumnAt) {
                ++column;
                nextColumnAt += sweepBins;
            }
            scaled += PLOT_COLUMNS;
            const int y = LevelToRow(v, refLvl);
            if (j == 0) {
                Polyline.MoveTo(QPoint(column, y));
            } else {
                Polyline.LineTo(QPoint(column, y));
            }

            // A marker on a blank trace or beyond the drawn bins is not met here, and its found
            // flag stays false.
            if (markerTraceHere) {
                if (j == markerBin) {
                    MarkerX = static_cast<int16_t>(column);
                    MarkerY = static_cast<int16_t>(y);
                    MarkerLevel = v;
                    MarkerFound = true;
                }
                if (j == deltaBin) {
                    DeltaX = static_cast<int16_t>(column);
                    DeltaY = static_cast<int16_t>(y);
                    DeltaLevel = v;
                    DeltaFound = true;
                }
            }
        }
        Polyline.Draw(Layer, PLOT_PEN_COLOURS[pen]);
    }
    Layer.End(painter);
}

void CSpectrumPlot::DrawOverlays(QPainter& painter, const CAnalyzerState& state,
                                 uint32_t logFileBytes) {
    DrawFullOverlays(painter, *this, state, logFileBytes);
}

}  // namespace tq
