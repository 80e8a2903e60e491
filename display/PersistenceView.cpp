/*
 * Draws the highest of each bin's recent levels as a line and, when it can, repaints only some
 * columns. DrawView compares its inputs with those of the last pass to pick a whole or a partial
 * pass; either way TakeSegment stores the current segment once, before DrawLine reads the peaks.
 * The queues are rings laid out slot by slot, and a count of the peak's copies spares UpdateQueue
 * a search while another copy remains.
 */
#include "display/PersistenceView.h"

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

// Slot-major: slot k of every bin lies in one run of Bins() values, so a
// sweep's update walks two runs side by side instead of one ring per bin.
void CPersistence::Reserve(uint32_t bins) {
    const size_t old = Peaks.size();
    if (bins <= old) return;
    std::vector<int16_t> values(static_cast<size_t>(bins) * PERSIST_MAX_SWEEPS, PERSIST_FLOOR_DBM);
    // The distance between slots is the bin count, so growth must move the runs: from 100 to 250
    // bins, slot 1 moves from offset 100 to 250. A plain resize would mix up the bins' histories.
    for (size_t slot = 0; slot < PERSIST_MAX_SWEEPS && old > 0; ++slot) {
        std::copy_n(Values.data() + slot * old, old, values.data() + slot * bins);
    }
    Values.swap(values);
    Oldest.resize(bins, 0);
    Held.resize(bins, 0);
    Peaks.resize(bins, PERSIST_FLOOR_DBM);
    PeakCopies.resize(bins, 0);
}

size_t CPersistence::StorageBytes() const {
    return Values.capacity() * sizeof(int16_t) + Oldest.capacity() + Held.capacity() +
           Peaks.capacity() * sizeof(int16_t) + PeakCopies.capacity();
}

// The queues' arrays as plain pointers, taken once per sweep: stores through
// the byte arrays could otherwise alias the vectors' own pointers and force
// them to be reloaded for every bin.
struct CPersistence::CQueues {
    // The pointers hold until Reserve next grows the vectors. Slot k of a bin is at Values[k x
    // Stride + bin].
    int16_t* Values;
    uint8_t* Oldest;
    uint8_t* Held;
    int16_t* Peaks;
    uint8_t* PeakCopies;
    size_t Stride;
};

CPersistence::CQueues CPersistence::Queues() {
    return {Values.data(), Oldest.data(),     Held.data(),
            Peaks.data(),  PeakCopies.data(), Peaks.size()};
}

namespace {

// The peak is always the highest value in the queue, never below the floor.
// A value equal to it leaving calls for a new search; the search is only run
// when no other copy of the peak stays (the count of copies says so), since
// the peak of what remains is then the same value.
template <typename Queues>
inline int16_t UpdateQueue(const Queues& q, uint32_t bin, double level, int depth) {
    int16_t* const values = q.Values + bin;
    const size_t stride = q.Stride;
    auto at = [values, stride](int slot) -> int16_t& { return values[slot * stride]; };
    int16_t peak = q.Peaks[bin];
    int copies = q.PeakCopies[bin];
    int oldest = q.Oldest[bin];
    int held = q.Held[bin];

    const int16_t w = TruncateLevel(level);
    if (level > peak) {
        peak = w;
        copies = 0;
    }
    if (w == peak) ++copies;
    // The new value makes held + 1: the oldest leave until depth remain.
    while (held + 1 > depth) {
        // The new value is already counted at this point. If the only -50 leaves as another -50
        // arrives, the count goes 1, 2, 1 and no search runs.
        if (at(oldest) == peak) --copies;
        if (++oldest == PERSIST_MAX_SWEEPS) oldest = 0;
        --held;
    }
    // Both terms are at most PERSIST_MAX_SWEEPS - 1 here, so one subtraction is enough to wrap.
    int slot = oldest + held;
    if (slot >= PERSIST_MAX_SWEEPS) slot -= PERSIST_MAX_SWEEPS;
    at(slot) = w;
    ++held;

    // A queue of -50, -70, -65 that takes -80 at depth 3 loses its only -50; the search then finds
    // -65 with one copy, if the floor lies lower. With the peak at the floor no search is needed,
    // as it cannot fall further.
    if (copies == 0 && peak > PERSIST_FLOOR_DBM) {
        int16_t best = PERSIST_FLOOR_DBM;
        int count = 0;
        for (int k = 0, scan = oldest; k < held; ++k) {
            const int16_t u = at(scan);
            if (u > best) {
                best = u;
                count = 0;
            }
            if (u == best) ++count;
            if (++scan == PERSIST_MAX_SWEEPS) scan = 0;
        }
        peak = best;
        copies = count;
    }
    q.Oldest[bin] = static_cast<uint8_t>(oldest);
    q.Held[bin] = static_cast<uint8_t>(held);
    q.Peaks[bin] = peak;
    q.PeakCopies[bin] = static_cast<uint8_t>(copies);
    return peak;
}

}  // namespace

// The bin must lie within the reserved count. The depth is clamped here because UpdateQueue relies
// on it not exceeding the ring.
int16_t CPersistence::UpdateBin(uint32_t bin, double level, int depth) {
    return UpdateQueue(Queues(), bin, level,
                       std::clamp(depth, PERSIST_MIN_SWEEPS, PERSIST_MAX_SWEEPS));
}

std::vector<int16_t> CPersistence::BinHistory(uint32_t bin) const {
    std::vector<int16_t> out;
    if (bin >= Bins()) return out;
    const size_t stride = Peaks.size();
    for (int k = 0; k < Held[bin]; ++k) {
        out.push_back(Values[((Oldest[bin] + k) % PERSIST_MAX_SWEEPS) * stride + bin]);
    }
    return out;
}

void CPersistence::DrawView(QPainter& painter, CViewPass& pass) {
    CAnalyzerState& state = pass.State;
    // These inputs affect more than the segment's columns: a new reference level, for example,
    // shifts the line and changes the axis labels.
    const CInputs inputs{state.RefLvl(), state.SweepBins, state.BoardFlags(), state.Logging,
                         pass.LogFileBytes};
    // Without a record of what changed (Changes.All) a pass is whole.
    const bool whole = pass.Whole || pass.Changes.All || !(inputs == Drawn);
    Drawn = inputs;
    const uint32_t bins = std::min<uint32_t>(state.SweepBins, MAX_POINTS);
    // The peaks change only where the segment was stored.
    const CBinColumns columns{PLOT_FIRST_COLUMN, PLOT_COLUMNS, state.SweepBins, bins};
    // The line shows peaks, not live levels, so the pass's own level changes are not handed to
    // Span.
    CLevelChanges peaksOnly;
    peaksOnly.All = false;
    const CColumnSpans spans = Span.Next(state, columns, peaksOnly, whole);
    if (whole) {
        DrawResourceBitmap(painter, BITMAP_PERSISTENCE_GRID, PLOT_IMAGE_RECT.Left,
                           PLOT_IMAGE_RECT.Top, PLOT_IMAGE_RECT.Width(), PLOT_IMAGE_RECT.Height());
        DrawPeakLine(painter, state);
        Axis.Paste(painter, state.RefLvl(), [](QPainter& strip, int refLvl) {
            DrawLevelAxis(strip, static_cast<int16_t>(refLvl));
        });
        DrawShortOverlays(painter, state, PERSISTENCE_OVERLAYS, pass.LogFileBytes);
        pass.Touched.Clear();
        pass.Touched.Add(PLOT_IMAGE_RECT.ToQRect());
        pass.Touched.Add(LEVEL_AXIS_PAINTED.ToQRect());
        return;
    }
    pass.Touched.Clear();
    // Stored once, ahead of the loop: storing again for each span would put the same levels into
    // the queues repeatedly and push older ones out.
    TakeSegment(state);
    for (const CColumnSpan& span : spans) {
        const QRect columnsRect(span.Left, PLOT_IMAGE_RECT.Top, span.Width(),
                                PLOT_IMAGE_RECT.Height());
        // The clip confines the full-size grid and the overlays to the span, and must be undone
        // before the next span and the layers painted after this view. The axis is left alone, as
        // a new reference level forces a whole pass.
        painter.save();
        painter.setClipRect(columnsRect);
        DrawResourceBitmap(painter, BITMAP_PERSISTENCE_GRID, PLOT_IMAGE_RECT.Left,
                           PLOT_IMAGE_RECT.Top, PLOT_IMAGE_RECT.Width(), PLOT_IMAGE_RECT.Height());
        DrawLine(painter, state, span);
        DrawShortOverlays(painter, state, PERSISTENCE_OVERLAYS, pass.LogFileBytes);
        painter.restore();
        pass.Touched.Add(columnsRect);
    }
}

void CPersistence::DrawPeakLine(QPainter& painter, CAnalyzerState& state) {
    TakeSegment(state);
    DrawLine(painter, state, {PLOT_FIRST_COLUMN, PLOT_LAST_COLUMN});
}

void CPersistence::TakeSegment(const CAnalyzerState& state) {
    const uint32_t bins = std::min<uint32_t>(state.SweepBins, MAX_POINTS);
    // Must come before Queues, since growth replaces the arrays its pointers refer to.
    Reserve(bins);
    const uint64_t first = state.SegmentStartBin;
    // Cut to the bins in use; a segment starting past them, or a sweep of no bins, makes the loop
    // empty.
    const uint64_t end = std::min<uint64_t>(first + state.SegmentBins, bins);
    const int depth =
        std::clamp(static_cast<int>(state.PersistSweeps), PERSIST_MIN_SWEEPS, PERSIST_MAX_SWEEPS);
    const CQueues queues = Queues();
    const double* live = state.TraceRecord[0].Level;
    for (uint64_t i = first; i < end; ++i) {
        UpdateQueue(queues, static_cast<uint32_t>(i), TruncateLevel(live[i]), depth);
    }
}

void CPersistence::DrawLine(QPainter& painter, const CAnalyzerState& state,
                            const CColumnSpan& span) {
    const uint32_t sweepBins = state.SweepBins;
    if (sweepBins == 0) return;
    const uint32_t bins = std::min<uint32_t>(sweepBins, MAX_POINTS);
    const uint64_t freshFirst = state.SegmentStartBin;
    const uint64_t freshEnd = freshFirst + state.SegmentBins;
    const int16_t* peaks = Peaks.data();
    const int16_t refLvl = state.RefLvl();
    const CBinColumns columns{PLOT_FIRST_COLUMN, PLOT_COLUMNS, sweepBins, bins};
    const CBinRun run = BinRunFor(columns, span);

    Layer.Begin(painter, PLOT_DATA_RECT, span);
    Polyline.Clear();
    // A span may begin inside the segment, where the loop's test for the first fresh bin never
    // matches: with a segment of bins 100 to 149 and a run from bin 120, this starts the line
    // white.
    bool fresh = run.First >= freshFirst && run.First < freshEnd;
    QRgb pen = fresh ? FRESH_PEN : NORMAL_PEN;
    // Starts at the run's first bin but scales by the full sweep, so that a partial line meets the
    // columns of a whole one.
    CColumnStepper stepper(PLOT_FIRST_COLUMN, PLOT_COLUMNS, sweepBins, run.First);
    for (uint32_t i = run.First; i < run.End; ++i) {
        if (i == freshFirst) fresh = true;
        if (i == freshEnd) fresh = false;
        const QRgb wanted = fresh ? FRESH_PEN : NORMAL_PEN;
        if (wanted != pen) {
            Polyline.Draw(Layer, pen);
            pen = wanted;
        }
        const QPoint point(stepper.Next(), LevelToRow(peaks[i], refLvl));
        if (i == run.First) {
            Polyline.MoveTo(point);
        } else {
            Polyline.LineTo(point);
        }
    }
    // Draws the last run of one colour, which no colour change has flushed.
    Polyline.Draw(Layer, pen);
    Layer.End(painter);
}

}  // namespace tq
