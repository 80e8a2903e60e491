/*
 * Turns the board's flags and the logging state into up to three texts over a plot. All three go
 * through one writer whose background carries over from one write to the next, so the order of the
 * blocks decides what backs the log size.
 */
#include "display/ShortOverlays.h"

#include <QPainter>

#include "display/OverlayWriter.h"
#include "engine/AnalyzerState.h"
#include "resources/ArtFonts.h"

namespace tq {

namespace {

// The styles hold this function, not a font, so no QFont is built during static initialisation,
// before the application object exists.
const QFont& Arial12() {
    static const QFont font = ArialCellFont(12);
    return font;
}
const QFont& System7() {
    static const QFont font = SystemCellFont(7);
    return font;
}

}  // namespace

const CShortOverlayStyle SPECTROGRAM_OVERLAYS = {&Arial12, qRgb(0, 0, 0)};
const CShortOverlayStyle PERSISTENCE_OVERLAYS = {&Arial12, qRgb(128, 0, 0)};
const CShortOverlayStyle HISTOGRAM_OVERLAYS = {&System7, qRgb(0, 0, 128)};

void DrawShortOverlays(QPainter& painter, const CAnalyzerState& state,
                       const CShortOverlayStyle& style, uint32_t logFileBytes) {
    COverlayWriter writer(painter, style.Font(), QColor(style.Background));
    const uint8_t flags = state.BoardFlags();
    if (flags & BOARD_CLIPPED) {
        writer.SetBackground(OVERLAY_BACKGROUND);
        writer.Write(CLIPPED_BOX, EAlign::Left, QStringLiteral("CLIPPED"), OVERLAY_GREEN);
    }
    if (flags & BOARD_BATTERY_LOW) {
        writer.SetBackground(OVERLAY_BACKGROUND);
        writer.Write({150, 75, 230, 87}, EAlign::Centre, QStringLiteral("BATTERY LOW!!!"),
                     OVERLAY_GREEN);
    }
    // The background is left alone here on purpose: without a warning the view's own style colour
    // is still set.
    if (state.Logging == 1) {
        writer.Write(LOG_SIZE_BOX, EAlign::Left, LogSizeText(logFileBytes), OVERLAY_GREEN);
    }
}

}  // namespace tq
