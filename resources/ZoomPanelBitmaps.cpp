// Bitmaps 219 and 220: the zoom help panels. A caption and one line of help;
// the panels have no buttons, the graph below takes the taps.
#include "resources/ArtFonts.h"
#include "resources/ArtPainting.h"
#include "resources/MeasurementPanelArtwork.h"
#include "resources/PanelLayout.h"

namespace tq {

namespace {
constexpr CRgb PANEL_BACKGROUND{0, 40, 16};
constexpr CRgb HELP_INK{255, 255, 255};
constexpr CScreenRect CAPTION_BOX{14, 3, 226, 22};
constexpr CScreenRect HELP_BOX{14, 24, 226, 64};

QImage DrawZoomHelp(const QString& caption, const QString& help) {
    QImage image = NewBitmap(PANEL_STRIP_RECT.Width(), PANEL_STRIP_RECT.Height(), PANEL_BACKGROUND);
    QPainter painter(&image);
    DrawPanelCaption(painter, CAPTION_BOX, caption, 14);
    DrawBoxText(painter, HELP_BOX, help, Qt::AlignLeft | Qt::AlignVCenter | Qt::TextWordWrap,
                ArialCellFont(14), HELP_INK);
    return image;
}
}  // namespace

QImage DrawZoomInPanel() {
    return DrawZoomHelp(
        QStringLiteral("ZOOM IN"),
        QStringLiteral("Tap on the grid to recenter the frequency and 1/2 the span."));
}

QImage DrawZoomOutPanel() {
    return DrawZoomHelp(
        QStringLiteral("ZOOM OUT"),
        QStringLiteral("Tap on the grid to recenter the frequency and double the span."));
}

}  // namespace tq
