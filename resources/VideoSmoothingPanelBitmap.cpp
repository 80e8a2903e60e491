// Bitmap 214: the video smoothing panel. Up and down beside the width's box,
// the words OF and kHz BINS around the bin width's box, the ON bar below.
#include "resources/ArtFonts.h"
#include "resources/ArtPainting.h"
#include "resources/MeasurementPanelArtwork.h"
#include "resources/PanelLayout.h"

namespace tq {

namespace {
constexpr CRgb PANEL_BACKGROUND{56, 0, 56};
constexpr CRgb BUTTON_FACE{232, 192, 232};
constexpr CRgb BUTTON_INK{64, 0, 64};
constexpr CRgb WORD_INK{255, 255, 255};
constexpr CScreenRect CAPTION_BOX{8, 2, 232, 19};
constexpr CScreenRect OF_BOX{84, 21, 111, 40};
constexpr CScreenRect BINS_BOX{147, 21, 234, 40};
}  // namespace

QImage DrawVideoSmoothingPanel() {
    QImage image = NewBitmap(PANEL_STRIP_RECT.Width(), PANEL_STRIP_RECT.Height(), PANEL_BACKGROUND);
    QPainter painter(&image);
    DrawPanelCaption(painter, CAPTION_BOX, QStringLiteral("VIDEO SMOOTHING"));
    DrawArrowButton(painter, VIDEO_SMOOTH_BUTTONS[0], BUTTON_FACE, EArrow::Up, BUTTON_INK);
    DrawArrowButton(painter, VIDEO_SMOOTH_BUTTONS[1], BUTTON_FACE, EArrow::Down, BUTTON_INK);
    DrawFramedBox(painter, VIDEO_SMOOTH_VALUE_BOX, VIDEO_SMOOTH_BACKGROUND);
    DrawFramedBox(painter, VIDEO_SMOOTH_BIN_BOX, VIDEO_SMOOTH_BACKGROUND);
    const QFont words = ArialCellFont(14, true);
    DrawBoxText(painter, OF_BOX, QStringLiteral("OF"), Qt::AlignCenter, words, WORD_INK);
    DrawBoxText(painter, BINS_BOX, QStringLiteral("kHz BINS"), Qt::AlignLeft | Qt::AlignVCenter,
                words, WORD_INK);
    DrawLabelledButton(painter, VIDEO_SMOOTH_BUTTONS[2], BUTTON_FACE, QStringLiteral("ON"), words,
                       BUTTON_INK);
    return image;
}

}  // namespace tq
