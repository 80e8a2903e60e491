/*
 * Turns each completed sweep into one row of a scrolling spectrogram and draws the labels,
 * overlays and colour bar that go with it. DrawHistory samples the live trace, stores the levels
 * in the next ring slot, colours the bottom row, shows the image and only then moves the rows up
 * for the next sweep. The ring's position and full flag live in the analyzer state, the image in
 * this class. The limits given to SetScale colour both the rows and the bar.
 */
#include "display/WaterfallView.h"

#include <QPainter>
#include <algorithm>
#include <cstring>

#include "display/AxisStrip.h"
#include "display/DrawResourceBitmap.h"
#include "display/LevelAxis.h"
#include "display/MainViewLayout.h"
#include "display/PlotMapping.h"
#include "display/ShortOverlays.h"
#include "display/TextBox.h"
#include "engine/AnalyzerState.h"
#include "engine/HeatScale.h"
#include "resources/ArtFonts.h"
#include "resources/ModeBitmaps.h"

namespace tq {

namespace {

constexpr QRgb BLACK = qRgb(0, 0, 0);

// The colour bar: rows 21 to 65 of the panel, 30 columns wide from 80.
constexpr int BAR_FIRST_STEP = 20;
constexpr int BAR_LAST_STEP = 64;
// One step for each row of the bar: 64 - 20 + 1.
constexpr int BAR_STEPS = 45;
constexpr int BAR_LEFT = 80;
constexpr int BAR_WIDTH = 30;
constexpr CScreenRect BAR_FRAME{79, 20, 111, 66};  // the frame's box; the bar ends at row 65
constexpr QRgb BAR_FRAME_COLOUR = qRgb(128, 128, 128);
// The figures sit left of the bar, the maximum level with its top end and
// the minimum with its bottom end.
constexpr CScreenRect BAR_MAX_BOX{54, 18, 77, 33};
constexpr CScreenRect BAR_MIN_BOX{54, 55, 77, 70};
constexpr QRgb BAR_LABEL_PAPER = qRgb(0, 128, 0);

constexpr CScreenRect OLDEST_LABEL_BOX{5, 71, 25, 78};
// The newest row's label is raised to end above the status line, which
// would otherwise hide its lower half.
constexpr CScreenRect NEWEST_LABEL_BOX{5, 185, 25, 197};

}  // namespace

// Goes through SetScale so that the derived width and thresholds match the limits from the start.
CSpectrogram::CSpectrogram() { SetScale(SPECTROGRAM_INITIAL_MIN, SPECTROGRAM_INITIAL_MAX); }

void CSpectrogram::SetScale(int16_t min, int16_t max) {
    ScaleMin = min;
    ScaleMax = max;
    ScaleWidth = static_cast<int16_t>(max - min);
    // Whole-number division: limits -90 and -20 give width 70, quarter 17 and thresholds -73, -56
    // and -39, so the top band takes the remainder.
    ScaleQuarter = static_cast<int16_t>(ScaleWidth / 4);
    Threshold1 = static_cast<int16_t>(min + ScaleQuarter);
    Threshold2 = static_cast<int16_t>(min + 2 * ScaleQuarter);
    Threshold3 = static_cast<int16_t>(min + 3 * ScaleQuarter);
}

QRgb CSpectrogram::LevelToColour(int16_t level) const {
    // Built from the current limits on each call, so a new scale applies from the next row on;
    // rows already drawn keep their colours.
    return CHeatScale(ScaleMin, ScaleMax).Colour(level);
}

void CSpectrogram::DrawView(QPainter& painter, CViewPass& pass) {
    if (pass.State.RedrawFlags.SpectrogramFrame) {
        DrawResourceBitmap(painter, BITMAP_SPECTROGRAM_BACKGROUND, PLOT_IMAGE_RECT.Left,
                           PLOT_IMAGE_RECT.Top, PLOT_IMAGE_RECT.Width(), PLOT_IMAGE_RECT.Height());
    }
    DrawHistory(painter, pass.State);
    DrawSweepAgeLabels(painter);
    DrawShortOverlays(painter, pass.State, SPECTROGRAM_OVERLAYS, pass.LogFileBytes);
}

void CSpectrogram::DrawHistory(QPainter& painter, CAnalyzerState& state) {
    // Without a completed sweep nothing is drawn, and the ring and a pending reset stay as they
    // are.
    if (state.SweepComplete == 0) return;
    const bool first = HistoryImage.isNull();
    if (first) {
        HistoryImage = QImage(SPECTROGRAM_IMAGE_WIDTH, SPECTROGRAM_ROWS, QImage::Format_RGB32);
    }
    // A new QImage has undefined pixels, so it is filled before use. A reset blackens only the
    // image; the ring keeps its levels.
    if (first || ResetPending) HistoryImage.fill(BLACK);

    // The index moves before the slot is written. Starting from 0, nine sweeps fill slots 1 to 9
    // and the tenth wraps to slot 0 and sets RingFull.
    if (++state.RingIndex >= SPECTROGRAM_RING_SLOTS) {
        state.RingIndex = 0;
        state.RingFull = 1;
    }
    const int slot = std::clamp<int>(state.RingIndex, 0, SPECTROGRAM_RING_SLOTS - 1);
    const bool full = state.RingFull != 0;
    const uint64_t sweepBins = state.SweepBins;
    const double* live = state.TraceRecord[0].Level;
    double* ring = state.TraceRecord[SPECTROGRAM_RING_FIRST + slot].Level;
    auto* newest = reinterpret_cast<QRgb*>(HistoryImage.scanLine(SPECTROGRAM_ROWS - 1));
    for (int i = 0; i < SPECTROGRAM_COLUMNS; ++i) {
        // Spreads the columns evenly over the sweep: with 1990 bins, column 1 reads bin 10 and
        // column 198 bin 1980. With fewer than 199 bins, neighbouring columns share one. The cap
        // keeps the index inside the stored levels.
        const auto e = static_cast<uint32_t>(std::min<uint64_t>(
            sweepBins * static_cast<uint64_t>(i) / SPECTROGRAM_COLUMNS, MAX_POINTS - 1));
        const int16_t v = TruncateLevel(live[e]);
        // Stored before the maximum is taken, so the newest sweep counts. The ring is indexed by
        // bin, not by column.
        ring[e] = v;
        int16_t w = v;
        if (full) {
            w = HEAT_SCALE_FLOOR_DBM;
            for (int k = 0; k < SPECTROGRAM_RING_SLOTS; ++k) {
                const int16_t held =
                    TruncateLevel(state.TraceRecord[SPECTROGRAM_RING_FIRST + k].Level[e]);
                if (held > w) w = held;
            }
        }
        newest[i] = LevelToColour(w);
    }

    painter.drawImage(SPECTROGRAM_LEFT, SPECTROGRAM_TOP, HistoryImage, 0, 0, SPECTROGRAM_COLUMNS,
                      SPECTROGRAM_ROWS);
    // The rows move up by one; the bottom row is written again before it is
    // next shown.
    const qsizetype stride = HistoryImage.bytesPerLine();
    // Fetched again after drawImage, since bits() detaches the image if the painter still shares
    // its data.
    uchar* bits = HistoryImage.bits();
    // Source and target overlap, hence memmove; the oldest row drops out at the top.
    std::memmove(bits, bits + stride, stride * (SPECTROGRAM_ROWS - 1));
    // Cleared only once a row was drawn, so a reset requested between sweeps waits for the next
    // completed one.
    ResetPending = false;
}

void CSpectrogram::DrawSweepAgeLabels(QPainter& painter) {
    // The key stays 0 because these labels depend on no setting.
    AgeLabels.Paste(painter, 0, [](QPainter& strip, int) {
        strip.fillRect(LEVEL_AXIS_PAINTED.ToQRect(), Qt::black);
        DrawAxisLabel(strip, OLDEST_LABEL_BOX, QStringLiteral("-120"));
        DrawAxisLabel(strip, NEWEST_LABEL_BOX, QStringLiteral("0"), false);
    });
}

void CSpectrogram::DrawColourScale(QPainter& painter) const {
    for (int i = BAR_FIRST_STEP; i <= BAR_LAST_STEP; ++i) {
        // Step 20 gives the minimum at row 65. Step 64, at row 21, ends one step short of the
        // maximum: with -90 and -20 it is -20 + (-70) / 45 = -21.
        const int value = ScaleMax + ((65 - i) * (ScaleMin - ScaleMax)) / BAR_STEPS;
        painter.fillRect(BAR_LEFT, 85 - i, BAR_WIDTH, 1,
                         QColor(LevelToColour(static_cast<int16_t>(value))));
    }
    painter.setPen(QColor(BAR_FRAME_COLOUR));
    painter.setBrush(Qt::NoBrush);
    // One pixel outside the bar on every side: its right and bottom edges
    // are the rectangle's last column and its bottom row.
    painter.drawRect(BAR_FRAME.Left, BAR_FRAME.Top, BAR_FRAME.Width() - 1, BAR_FRAME.Height());

    static const QFont font = SystemCellFont(8);
    CTextBox box;
    box.Align = EAlign::Right;
    box.Box = BAR_MAX_BOX;
    DrawBoxedText(painter, box, QString::number(ScaleMax), font, QColor(255, 255, 255),
                  QColor(BAR_LABEL_PAPER));
    box.Box = BAR_MIN_BOX;
    DrawBoxedText(painter, box, QString::number(ScaleMin), font, QColor(255, 0, 0),
                  QColor(BAR_LABEL_PAPER));
}

}  // namespace tq
