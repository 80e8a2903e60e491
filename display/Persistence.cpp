/*
 * Keeps a queue of recent levels for each bin and draws the highest level of each queue as a line
 * over the persistence grid. A paint pass goes from DrawView to DrawPeakLine, which grows the
 * storage, feeds the current segment's bins through UpdateBin and plots the peaks; bins outside
 * the segment keep their stored peak. Each queue is a ring of PERSIST_MAX_SWEEPS values in Values,
 * with Oldest, Held and Peaks indexed by the same bin.
 */
#include "display/Persistence.h"

#include <QPainter>
#include <algorithm>

#include "display/DrawResourceBitmap.h"
#include "display/LevelAxis.h"
#include "display/MainViewLayout.h"
#include "display/PlotColumns.h"
#include "display/PlotMapping.h"
#include "display/ShortOverlays.h"
#include "engine/AnalyzerState.h"
#include "resources/ModeBitmaps.h"

namespace tq {

namespace {

constexpr QRgb FRESH_PEN = qRgb(255, 255, 255);
constexpr QRgb NORMAL_PEN = qRgb(192, 192, 192);

}  // namespace

CPersistence::CPersistence(uint32_t bins) { Reserve(bins); }

void CPersistence::Reserve(uint32_t bins) {
    // Storage only grows. A bin's ring starts at bin x PERSIST_MAX_SWEEPS whatever the bin count,
    // so resizing keeps the histories in place.
    if (bins <= Peaks.size()) return;
    Values.resize(static_cast<size_t>(bins) * PERSIST_MAX_SWEEPS);
    Oldest.resize(bins, 0);
    Held.resize(bins, 0);
    Peaks.resize(bins, PERSIST_FLOOR_DBM);
}

size_t CPersistence::StorageBytes() const {
    return Values.capacity() * sizeof(int16_t) + Oldest.capacity() + Held.capacity() +
           Peaks.capacity() * sizeof(int16_t);
}

int16_t CPersistence::UpdateBin(uint32_t bin, double level, int depth) {
    depth = std::clamp(depth, PERSIST_MIN_SWEEPS, PERSIST_MAX_SWEEPS);
    int16_t* ring = Values.data() + static_cast<size_t>(bin) * PERSIST_MAX_SWEEPS;
    int16_t& peak = Peaks[bin];
    uint8_t& oldest = Oldest[bin];
    uint8_t& held = Held[bin];

    const int16_t w = TruncateLevel(level);
    // Raised before old values leave, so a former peak that leaves below the new one needs no
    // search.
    if (level > peak) peak = w;
    // The new value makes held + 1: the oldest leave until depth remain.
    bool recompute = false;
    // With 5 values held and a depth of 3, three leave, and the new one brings the count back to
    // 3.
    while (held + 1 > depth) {
        if (ring[oldest] >= peak) recompute = true;
        oldest = static_cast<uint8_t>((oldest + 1) % PERSIST_MAX_SWEEPS);
        --held;
    }
    ring[(oldest + held) % PERSIST_MAX_SWEEPS] = w;
    ++held;
    if (recompute) {
        // The search starts at the floor, so a queue holding only lower values still reports the
        // floor. It runs after the store and so includes the new value.
        peak = PERSIST_FLOOR_DBM;
        for (int k = 0; k < held; ++k) {
            const int16_t u = ring[(oldest + k) % PERSIST_MAX_SWEEPS];
            if (u >= peak) peak = u;
        }
    }
    return peak;
}

std::vector<int16_t> CPersistence::BinHistory(uint32_t bin) const {
    std::vector<int16_t> out;
    if (bin >= Bins()) return out;
    const int16_t* ring = Values.data() + static_cast<size_t>(bin) * PERSIST_MAX_SWEEPS;
    for (int k = 0; k < Held[bin]; ++k) out.push_back(ring[(Oldest[bin] + k) % PERSIST_MAX_SWEEPS]);
    return out;
}

void CPersistence::DrawView(QPainter& painter, CViewPass& pass) {
    DrawResourceBitmap(painter, BITMAP_PERSISTENCE_GRID, PLOT_IMAGE_RECT.Left, PLOT_IMAGE_RECT.Top,
                       PLOT_IMAGE_RECT.Width(), PLOT_IMAGE_RECT.Height());
    DrawPeakLine(painter, pass.State);
    Axis.Paste(painter, pass.State.RefLvl(), [](QPainter& strip, int refLvl) {
        DrawLevelAxis(strip, static_cast<int16_t>(refLvl));
    });
    DrawShortOverlays(painter, pass.State, PERSISTENCE_OVERLAYS, pass.LogFileBytes);
}

void CPersistence::DrawPeakLine(QPainter& painter, CAnalyzerState& state) {
    const uint32_t sweepBins = state.SweepBins;
    if (sweepBins == 0) return;
    const uint32_t bins = std::min<uint32_t>(sweepBins, MAX_POINTS);
    Reserve(bins);
    const uint64_t freshFirst = state.SegmentStartBin;
    const uint64_t freshEnd = freshFirst + state.SegmentBins;
    const int depth = state.PersistSweeps;
    const int16_t refLvl = state.RefLvl();
    const double* live = state.TraceRecord[0].Level;

    Layer.Begin(painter, PLOT_DATA_RECT);
    Polyline.Clear();
    QRgb pen = NORMAL_PEN;
    bool fresh = false;
    // Columns are scaled by the full sweep even when MAX_POINTS cuts the bins drawn.
    CColumnStepper columns(PLOT_FIRST_COLUMN, PLOT_COLUMNS, sweepBins);
    for (uint32_t i = 0; i < bins; ++i) {
        // The start is tested before the end, so an empty segment, where both are equal, leaves no
        // bin fresh.
        if (i == freshFirst) fresh = true;
        if (i == freshEnd) fresh = false;
        const QRgb wanted = fresh ? FRESH_PEN : NORMAL_PEN;
        if (wanted != pen) {
            Polyline.Draw(Layer, pen);
            pen = wanted;
        }
        const int16_t p = fresh ? UpdateBin(i, TruncateLevel(live[i]), depth) : Peaks[i];
        const QPoint point(columns.Next(), LevelToRow(p, refLvl));
        if (i == 0) {
            Polyline.MoveTo(point);
        } else {
            Polyline.LineTo(point);
        }
    }
    // The loop draws only on a colour change, so the last run is still pending here.
    Polyline.Draw(Layer, pen);
    Layer.End(painter);
}

}  // namespace tq
