// Bitmap 213: the reference level panel. The level's box with its unit on
// the left, the up and down buttons on the right.
#include "resources/ArtFonts.h"
#include "resources/ArtPainting.h"
#include "resources/MeasurementPanelArtwork.h"
#include "resources/PanelLayout.h"

namespace tq {

namespace {
constexpr CRgb PANEL_BACKGROUND{0, 36, 36};
constexpr CRgb BUTTON_FACE{176, 216, 216};
constexpr CRgb BUTTON_INK{0, 40, 40};
constexpr CRgb UNIT_INK{255, 255, 255};
constexpr CScreenRect CAPTION_BOX{14, 3, 226, 22};
constexpr CScreenRect UNIT_BOX{102, 27, 142, 61};
}  // namespace

QImage DrawRefLevelPanel() {
    QImage image = NewBitmap(PANEL_STRIP_RECT.Width(), PANEL_STRIP_RECT.Height(), PANEL_BACKGROUND);
    QPainter painter(&image);
    DrawPanelCaption(painter, CAPTION_BOX, QStringLiteral("REFERENCE LEVEL"));
    DrawFramedBox(painter, REF_LEVEL_VALUE_BOX, REF_LEVEL_BACKGROUND);
    DrawBoxText(painter, UNIT_BOX, QStringLiteral("dBm"), Qt::AlignLeft | Qt::AlignVCenter,
                ArialCellFont(16, true), UNIT_INK);
    DrawArrowButton(painter, REF_LEVEL_BUTTONS[0], BUTTON_FACE, EArrow::Up, BUTTON_INK);
    DrawArrowButton(painter, REF_LEVEL_BUTTONS[1], BUTTON_FACE, EArrow::Down, BUTTON_INK);
    return image;
}

}  // namespace tq
