/*
 * Draws the look shared by the stepped-number panels from the values in a CUpDownPanelArt, leaving
 * the value box empty and returning the image so that a caller can add its own words.
 */
#include "resources/UpDownPanelArt.h"

#include "resources/ArtPainting.h"
#include "resources/PanelLayout.h"

namespace tq {

namespace {
constexpr CScreenRect CAPTION_BOX{14, 3, 226, 22};
}  // namespace

QImage DrawUpDownPanel(const CUpDownPanelArt& art) {
    QImage image = NewBitmap(PANEL_STRIP_RECT.Width(), PANEL_STRIP_RECT.Height(), art.Background);
    QPainter painter(&image);
    DrawPanelCaption(painter, CAPTION_BOX, QString::fromLatin1(art.Caption));
    DrawFramedBox(painter, art.ValueBox, art.ValueFill);
    DrawArrowButton(painter, art.Up, art.ButtonFace, EArrow::Up, art.ButtonInk);
    DrawArrowButton(painter, art.Down, art.ButtonFace, EArrow::Down, art.ButtonInk);
    return image;
}

}  // namespace tq
