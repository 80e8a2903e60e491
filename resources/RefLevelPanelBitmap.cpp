// Bitmap 213: the reference level panel. The level's box with its unit on
// the left, the up and down buttons on the right.
#include "resources/ArtFonts.h"
#include "resources/ArtPainting.h"
#include "resources/MeasurementPanelArtwork.h"
#include "resources/PanelLayout.h"
#include "resources/UpDownPanelArt.h"

namespace tq {

namespace {
constexpr CRgb UNIT_INK{255, 255, 255};
constexpr CScreenRect UNIT_BOX{102, 27, 142, 61};
}  // namespace

QImage DrawRefLevelPanel() {
    QImage image = DrawUpDownPanel({"REFERENCE LEVEL",
                                    {0, 36, 36},
                                    REF_LEVEL_VALUE_BOX,
                                    REF_LEVEL_BACKGROUND,
                                    REF_LEVEL_BUTTONS[0],
                                    REF_LEVEL_BUTTONS[1],
                                    {176, 216, 216},
                                    {0, 40, 40}});
    QPainter painter(&image);
    DrawBoxText(painter, UNIT_BOX, QStringLiteral("dBm"), Qt::AlignLeft | Qt::AlignVCenter,
                ArialCellFont(16, true), UNIT_INK);
    return image;
}

}  // namespace tq
