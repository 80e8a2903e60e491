/*
 * Draws the marker symbols and text lines that lie over the spectrum, from the points captured in
 * the plot and the settings in the analyzer state. CaptureMarkers has to run first, since its
 * found flags decide whether a marker keeps its bin or moves to the middle of the sweep. The texts
 * share one writer, and the channel outlines are drawn last.
 */
#include "display/TraceOverlays.h"

#include <QPainter>

#include "display/ChannelOutlines.h"
#include "display/DrawResourceBitmap.h"
#include "display/MainViewLayout.h"
#include "display/OverlayWriter.h"
#include "display/TracePass.h"
#include "engine/AnalyzerState.h"
#include "engine/BinUnits.h"
#include "resources/ArtFonts.h"
#include "resources/DisplayBitmaps.h"
#include "resources/MarkerSymbols.h"

namespace tq {

namespace {

// The symbol's tip sits just above the captured point. It stays inside the
// plot image: the strips around it are not redrawn every pass, so a symbol
// there would leave a trail.
void DrawSymbol(QPainter& painter, int id, int x, int y) {
    painter.save();
    // Intersecting keeps a clip the caller has set, so a pass limited to a span of columns stays
    // inside it.
    painter.setClipRect(PLOT_IMAGE_RECT.ToQRect(), Qt::IntersectClip);
    // With its top at y - SYMBOL_HEIGHT, the symbol's last row is y - 1.
    DrawResourceBitmap(painter, id, x - SYMBOL_TIP_COLUMN, y - SYMBOL_HEIGHT, SYMBOL_WIDTH,
                       SYMBOL_HEIGHT);
    painter.restore();
}

}  // namespace

// The bin counts from the start of the sweep, so the start bin and the stride turn it into
// absolute bin units first. With start 1000 and stride 4, bin 10 is unit 1040.
double MarkerFrequencyMHz(const CAnalyzerState& state, uint32_t bin) {
    const uint32_t bins = state.StartBin() + bin * state.Stride();
    return BinsToMHz(bins);
}

void DrawFullOverlays(QPainter& painter, CSpectrumPlot& plot, const CAnalyzerState& state,
                      uint32_t logFileBytes) {
    static const QFont font = ArialCellFont(12);
    COverlayWriter writer(painter, font, OVERLAY_BACKGROUND);
    CPlotMarkers& markers = plot.Markers;

    const auto middle = static_cast<uint16_t>(state.SweepBins / 2);
    // Only the bin moves here. The symbol and the level keep the last captured point until a later
    // CaptureMarkers finds the new bin.
    if (!plot.MarkerFound) markers.MarkerBin = middle;
    if (!plot.DeltaFound) markers.DeltaBin = middle;

    // Worked out even with the marker off, because the delta readout is relative to it.
    const double markerMHz = MarkerFrequencyMHz(state, markers.MarkerBin);
    if (markers.MarkerOn) {
        DrawSymbol(painter, BITMAP_MARKER_SYMBOL, plot.MarkerX, plot.MarkerY);
        writer.Write({35, 75, 200, 87}, EAlign::Left,
                     QString::asprintf("Marker: %.3f MHz, %.1f dBm", markerMHz, plot.MarkerLevel),
                     QColor(255, 255, 255));
    }
    if (markers.DeltaOn) {
        DrawSymbol(painter, BITMAP_DELTA_SYMBOL, plot.DeltaX, plot.DeltaY);
        // Negative when the delta bin lies below the marker bin.
        const double deltaMHz = MarkerFrequencyMHz(state, markers.DeltaBin) - markerMHz;
        writer.Write({35, 87, 200, 99}, EAlign::Left,
                     QString::asprintf("Delta: %.3f MHz, %.1f dBm", deltaMHz,
                                       plot.DeltaLevel - plot.MarkerLevel),
                     QColor(255, 255, 0));
    }
    if (state.ScreenAvg > 1) {
        writer.SetBackground(OVERLAY_BACKGROUND);
        writer.Write({35, 99, 200, 111}, EAlign::Left,
                     QString::asprintf("Screen Avg: %d values", state.AvgCount),
                     QColor(0, 255, 128));
    }
    if (state.VideoSmoothOn) {
        writer.SetBackground(OVERLAY_BACKGROUND);
        writer.Write({35, 111, 220, 123}, EAlign::Left,
                     QString::asprintf("VS=%dS", state.VideoSmoothVal), QColor(128, 0, 192));
    }
    const uint8_t flags = state.BoardFlags();
    if (flags & BOARD_CLIPPED) {
        writer.SetBackground(OVERLAY_BACKGROUND);
        writer.Write(CLIPPED_BOX, EAlign::Left, QStringLiteral("CLIPPED"), OVERLAY_GREEN);
    }
    // This box covers the rows of the marker readout and is written later, so the warning lands on
    // top.
    if (flags & BOARD_BATTERY_LOW) {
        writer.SetBackground(OVERLAY_BACKGROUND);
        writer.Write({30, 75, 230, 87}, EAlign::Centre,
                     QStringLiteral("BATTERY LOW, SHUTTING DOWN!!!"), QColor(240, 0, 0));
    }
    if (state.PanelSwitches.TimeMarkerShow) {
        writer.SetBackground(OVERLAY_BACKGROUND);
        writer.Write({150, 180, 230, 193}, EAlign::Right,
                     QString::asprintf("Mkr #%u", state.TimeMarkerVal), OVERLAY_GREEN);
    }
    // Null, when the trigger is neither sweeping nor armed, draws no line.
    if (const char* trigger = plot.TriggerLine.Text(state)) {
        writer.SetBackground(OVERLAY_BACKGROUND);
        writer.Write({80, 165, 230, 177}, EAlign::Left, QString::fromLatin1(trigger),
                     OVERLAY_GREEN);
    }
    if (state.Logging == 1) {
        writer.SetBackground(OVERLAY_BACKGROUND);
        writer.Write(LOG_SIZE_BOX, EAlign::Left, LogSizeText(logFileBytes), OVERLAY_GREEN);
    }
    DrawChannelOutlines(painter, plot, state);
}

}  // namespace tq
