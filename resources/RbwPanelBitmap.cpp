// Bitmap 210: the resolution bandwidth panel. Its caption, and a row of five
// buttons, each labelled with the bandwidth it asks for.
#include <iterator>

#include "resources/ArtFonts.h"
#include "resources/ArtPainting.h"
#include "resources/MeasurementPanelArtwork.h"
#include "resources/PanelLayout.h"

namespace tq {

namespace {
constexpr CRgb PANEL_BACKGROUND{0, 28, 72};
constexpr CRgb BUTTON_FACE{184, 204, 240};
constexpr CRgb BUTTON_INK{0, 24, 64};
constexpr CScreenRect CAPTION_BOX{14, 3, 226, 22};

QString BandwidthLabel(int kHz) {
    return kHz >= 1000 ? QStringLiteral("%1\nMHz").arg(kHz / 1000)
                       : QStringLiteral("%1\nkHz").arg(kHz);
}
}  // namespace

QImage DrawRbwPanel() {
    QImage image = NewBitmap(PANEL_STRIP_RECT.Width(), PANEL_STRIP_RECT.Height(), PANEL_BACKGROUND);
    QPainter painter(&image);
    DrawPanelCaption(painter, CAPTION_BOX, QStringLiteral("RESOLUTION BANDWIDTH"));
    for (size_t i = 0; i < std::size(RBW_BUTTONS); ++i) {
        DrawLabelledButton(painter, RBW_BUTTONS[i], BUTTON_FACE, BandwidthLabel(RBW_BUTTON_KHZ[i]),
                           ArialCellFont(14, true), BUTTON_INK);
    }
    return image;
}

}  // namespace tq
