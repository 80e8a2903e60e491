/*
 * Draws the spectrum traces over the grid and finds the highest level shown. DrawTraces captures
 * the markers, works out which bins reach the requested columns, then walks each visible trace
 * once, feeding both the polyline for the pixel layer and the peak of each column. The column
 * peaks outlive the pass, so FindPeak can search the full width even when only a few columns were
 * drawn.
 */
#include "display/TracePass.h"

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

// A level has to exceed this to count, so traces that stay at or below -200 dBm leave PeakBin at
// 0.
constexpr int16_t PEAK_FLOOR_DBM = -200;

}  // namespace

CSpectrumPlot::CSpectrumPlot(CPlotMarkers& markers) : Markers(markers) {
    for (int i = 0; i < PLOT_PENS; ++i) {
        QPen pen{QColor(PLOT_PEN_COLOURS[i])};
        pen.setWidth(1);
        pen.setCosmetic(true);  // one device pixel at every scale
        pen.setStyle(Qt::SolidLine);
        // A flat cap leaves out the end point, as CTraceLayer::Line does.
        pen.setCapStyle(Qt::FlatCap);
        Pens[i] = pen;
    }
}

CSpectrumPlot::~CSpectrumPlot() = default;

void CSpectrumPlot::DrawGrid(QPainter& painter) const {
    DrawResourceBitmap(painter, BITMAP_SPECTRUM_GRID, PLOT_IMAGE_RECT.Left, PLOT_IMAGE_RECT.Top,
                       PLOT_IMAGE_RECT.Width(), PLOT_IMAGE_RECT.Height());
}

void CSpectrumPlot::DrawGrid(QPainter& painter, const CColumnSpan& span) const {
    painter.save();
    painter.setClipRect(
        QRect(span.Left, PLOT_IMAGE_RECT.Top, span.Width(), PLOT_IMAGE_RECT.Height()),
        Qt::IntersectClip);
    DrawGrid(painter);
    painter.restore();
}

void CSpectrumPlot::CaptureMarkers(CAnalyzerState& state) {
    // Cleared first, so that the early return below means not found.
    MarkerFound = false;
    DeltaFound = false;
    // Consumed before the early return, so a request takes effect once even with an empty sweep or
    // a blank trace.
    if (state.MarkerRecentre) {
        Markers.MarkerBin = static_cast<uint16_t>(state.MarkerRecentreBin);
        state.MarkerRecentre = 0;
    }
    const uint32_t sweepBins = state.SweepBins;
    const int k = Markers.MarkerTrace;
    if (sweepBins == 0 || k < 1 || k > 3 || state.TraceRecord[k].Mode == TRACE_BLANK) return;
    const uint32_t bins = std::min<uint32_t>(sweepBins, MAX_POINTS);
    const int16_t refLvl = state.RefLvl();
    const double* level = state.TraceRecord[k].Level;
    auto capture = [&](uint32_t bin, int16_t& x, int16_t& y, double& at) {
        // A bin past the stored levels leaves the old point untouched.
        if (bin >= bins) return false;
        const int16_t v = TruncateLevel(level[bin]);
        x = static_cast<int16_t>(BinToColumn(bin, sweepBins));
        y = static_cast<int16_t>(LevelToRow(v, refLvl));
        // The readout gets the same truncated level that sets the row, so text and symbol agree.
        at = v;
        return true;
    };
    MarkerFound = capture(Markers.MarkerBin, MarkerX, MarkerY, MarkerLevel);
    DeltaFound = capture(Markers.DeltaBin, DeltaX, DeltaY, DeltaLevel);
}

void CSpectrumPlot::DrawTraces(QPainter& painter, CAnalyzerState& state) {
    DrawTraces(painter, state, {PLOT_FIRST_COLUMN, PLOT_LAST_COLUMN});
}

// The drawing goes through the column reduction, which paints what the
// polyline through all bins would; a span's pass runs it over the bins that
// reach into the span (BinRunFor) and keeps only the span's pixels.
void CSpectrumPlot::DrawTraces(QPainter& painter, CAnalyzerState& state, const CColumnSpan& span) {
    CaptureMarkers(state);
    Markers.PeakBin = 0;
    const uint32_t sweepBins = state.SweepBins;
    if (sweepBins == 0) return;
    const uint32_t bins = std::min<uint32_t>(sweepBins, MAX_POINTS);
    const int16_t refLvl = state.RefLvl();
    // The fresh bins run from freshFirst up to but not including freshEnd; 64 bits keep the sum
    // from wrapping at the 32-bit limit.
    const uint64_t freshFirst = state.SegmentStartBin;
    const uint64_t freshEnd = freshFirst + state.SegmentBins;
    const CBinColumns columns{PLOT_FIRST_COLUMN, PLOT_COLUMNS, sweepBins, bins};
    const CBinRun run = BinRunFor(columns, span);
    Layer.Begin(painter, PLOT_DATA_RECT, span);

    for (int k = 1; k <= 3; ++k) {
        const CTraceRecord& trace = state.TraceRecord[k];
        const int16_t mode = trace.Mode;
        // A blank trace keeps its old column peaks, which FindPeak skips. Showing it again brings
        // a whole pass in CSpectrumView, which renews them.
        if (mode == TRACE_BLANK) continue;
        const bool freshShown = mode > TRACE_FREEZE;
        auto& peaks = ColumnPeaks[k - 1];
        for (int c = span.Left; c <= span.Right; ++c) peaks[c - PLOT_FIRST_COLUMN] = {};
        if (run.First >= run.End) continue;
        // The run can reach columns outside the span. The walk visits those too, so their old
        // maxima have to go, or a level that has since fallen would still count.
        for (int c = columns.ColumnOf(run.First); c <= columns.ColumnOf(run.End - 1); ++c) {
            peaks[c - PLOT_FIRST_COLUMN] = {};
        }
        // A run can start inside the segment, where the test for freshFirst below does not fire.
        // With fresh bins 100 to 149, a run from 120 starts in the fresh pen and changes back at
        // 150.
        const bool freshAtStart = freshShown && run.First >= freshFirst && run.First < freshEnd;
        EPlotPen pen = freshAtStart ? FreshTracePen(k) : TracePen(k);
        Polyline.Clear();

        CColumnStepper stepper(PLOT_FIRST_COLUMN, PLOT_COLUMNS, sweepBins, run.First);
        for (uint32_t j = run.First; j < run.End; ++j) {
            EPlotPen wanted = pen;
            if (freshShown && j == freshFirst) wanted = FreshTracePen(k);
            // For an empty segment both tests hit the same bin, and this later one wins, so no
            // fresh stretch begins.
            if (j == freshEnd) wanted = TracePen(k);
            if (wanted != pen) {
                Polyline.Draw(Layer, PLOT_PEN_COLOURS[pen]);
                pen = wanted;
            }

            const int16_t v = TruncateLevel(trace.Level[j]);
            const int column = stepper.Next();
            CColumnPeak& peak = peaks[column - PLOT_FIRST_COLUMN];
            // Strictly greater keeps the first bin: with -50, -40, -40 in bins 7 to 9, the peak
            // stays at bin 8.
            if (v > peak.Level) peak = {v, j};
            const QPoint point(column, LevelToRow(v, refLvl));
            if (j == run.First) {
                Polyline.MoveTo(point);
            } else {
                Polyline.LineTo(point);
            }
        }
        Polyline.Draw(Layer, PLOT_PEN_COLOURS[pen]);
    }
    Layer.End(painter);
    FindPeak(state);
}

// The first bin, in trace order, to reach the highest level shown.
void CSpectrumPlot::FindPeak(const CAnalyzerState& state) {
    int16_t peak = PEAK_FLOOR_DBM;
    for (int k = 1; k <= 3; ++k) {
        if (state.TraceRecord[k].Mode == TRACE_BLANK) continue;
        for (const CColumnPeak& column : ColumnPeaks[k - 1]) {
            // On a tie the lower trace number wins, and within a trace the earlier column.
            if (column.Level > peak) {
                peak = column.Level;
                Markers.PeakBin = static_cast<uint16_t>(column.Bin);
            }
        }
    }
}

void CSpectrumPlot::DrawOverlays(QPainter& painter, const CAnalyzerState& state,
                                 uint32_t logFileBytes) {
    DrawFullOverlays(painter, *this, state, logFileBytes);
}

}  // namespace tq
