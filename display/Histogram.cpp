/*
 * Keeps a ring of 100 bit rows, one per sweep, beside a running count per bin, and draws the
 * counts as a line. DrawView lets a completed sweep into the ring through DrawCountLine, which
 * updates and draws in the same loop; the labels and overlays follow on every pass. Counts[i] must
 * stay equal to the number of set bits for bin i across all rows, so bits and counts are changed,
 * grown and cleared together.
 */
#include "display/Histogram.h"

#include <QPainter>
#include <algorithm>
#include <cstring>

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

constexpr QRgb LINE_PEN = qRgb(255, 255, 255);
// One column right of the spectrum's bins; a count of 100 is row 72, 0 row 192.
constexpr int FIRST_COLUMN = 30;
constexpr int ZERO_ROW = 192;
// The bottom edge is exclusive, hence the extra row that lets a count of 0 show.
constexpr CScreenRect LINE_AREA{FIRST_COLUMN, 72, FIRST_COLUMN + PLOT_COLUMNS, ZERO_ROW + 1};
constexpr int LABELS = 11;
constexpr int LABEL_PITCH = 12;

void DrawLabels(QPainter& strip, int) {
    strip.fillRect(LEVEL_AXIS_PAINTED.ToQRect(), Qt::black);
    for (int i = 0; i < LABELS; ++i) {
        DrawAxisLabel(strip, {5, 71 + LABEL_PITCH * i, 25, 78 + LABEL_PITCH * i},
                      QString::number(100 - 10 * i));
    }
}

}  // namespace

CHistogram::CHistogram(uint32_t bins) {
    Reserve(bins);
    ClearCounts();
}

// Storage only grows. A wider row moves the start of every later row, so the old rows are copied
// one by one to their new offsets: going from 100 to 200 bins changes the stride from 13 to 25
// bytes. New bins start with clear bits and a zero count, which keeps the two in agreement.
void CHistogram::Reserve(uint32_t bins) {
    if (bins <= Counts.size()) return;
    const size_t rowBytes = (static_cast<size_t>(bins) + 7) / 8;
    std::vector<uint8_t> rows(rowBytes * HIST_SWEEPS, 0);
    for (int r = 0; r < HIST_SWEEPS && RowBytes > 0; ++r) {
        std::memcpy(rows.data() + r * rowBytes, SeenRows.data() + r * RowBytes, RowBytes);
    }
    SeenRows.swap(rows);
    RowBytes = rowBytes;
    Counts.resize(bins, 0);
}

size_t CHistogram::StorageBytes() const {
    return SeenRows.capacity() + Counts.capacity() * sizeof(uint32_t);
}

// The sum is clamped as an int before it is narrowed. Sweeps already in the ring keep the bits
// they got at the earlier level.
void CHistogram::StepCountLevel(int step) {
    CountLevel = static_cast<int16_t>(
        std::clamp<int>(CountLevel + step, HIST_LEVEL_MIN_DBM, HIST_LEVEL_MAX_DBM));
}

void CHistogram::ClearCounts() {
    std::fill(SeenRows.begin(), SeenRows.end(), 0);
    std::fill(Counts.begin(), Counts.end(), 0);
    RingIndex = 0;
    RingFull = false;
}

void CHistogram::DrawView(QPainter& painter, CViewPass& pass) {
    // DrawCountLine also counts the sweep, so running it without a new one would enter the same
    // sweep twice.
    if (pass.State.SweepComplete != 0) {
        DrawResourceBitmap(painter, BITMAP_HISTOGRAM_BACKGROUND, PLOT_IMAGE_RECT.Left,
                           PLOT_IMAGE_RECT.Top, PLOT_IMAGE_RECT.Width(), PLOT_IMAGE_RECT.Height());
        DrawCountLine(painter, pass.State);
    }
    DrawPercentageLabels(painter);
    DrawShortOverlays(painter, pass.State, HISTOGRAM_OVERLAYS, pass.LogFileBytes);
}

void CHistogram::DrawCountLine(QPainter& painter, const CAnalyzerState& state) {
    const uint32_t sweepBins = state.SweepBins;
    const uint32_t bins = std::min<uint32_t>(sweepBins, MAX_POINTS);
    // Must come before the row pointer is taken, since growing replaces the buffer.
    Reserve(bins);
    if (bins > 0) {
        uint8_t* row = SeenRows.data() + static_cast<size_t>(RingIndex) * RowBytes;
        const double* levels = state.TraceRecord[1].Level;
        const int16_t countLevel = CountLevel;
        Layer.Begin(painter, LINE_AREA);
        Polyline.Clear();
        CColumnStepper columns(FIRST_COLUMN, PLOT_COLUMNS, sweepBins);
        for (uint32_t i = 0; i < bins; ++i) {
            const uint8_t bit = static_cast<uint8_t>(1u << (i & 7));
            uint8_t& byte = row[i >> 3];
            uint32_t& count = Counts[i];
            // The sweep leaving this slot is subtracted before its bit is overwritten. Until the
            // ring has filled once, the slot holds no earlier sweep.
            if (RingFull && (byte & bit) != 0) --count;
            // A level equal to the threshold does not count.
            if (countLevel < TruncateLevel(levels[i])) {
                ++count;
                byte = static_cast<uint8_t>(byte | bit);
            } else {
                byte = static_cast<uint8_t>(byte & ~bit);
            }
            // Ten counts are 12 rows, in integer arithmetic: 50 gives 60, so row 132.
            const QPoint point(columns.Next(), ZERO_ROW - static_cast<int>(count * 12 / 10));
            if (i == 0) {
                Polyline.MoveTo(point);
            } else {
                Polyline.LineTo(point);
            }
        }
        Polyline.Draw(Layer, LINE_PEN);
        Layer.End(painter);
    }
    // The slot advances even for a sweep without bins.
    if (++RingIndex >= HIST_SWEEPS) {
        RingIndex = 0;
        RingFull = true;
    }
}

// These labels never change, so a constant key keeps the stored strip valid.
void CHistogram::DrawPercentageLabels(QPainter& painter) { Labels.Paste(painter, 0, DrawLabels); }

}  // namespace tq
