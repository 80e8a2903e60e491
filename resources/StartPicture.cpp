// Bitmap 289: the start picture. The start view covers the middle with the
// board's ranges and the two choices, so the product name and the model
// list sit above y = 115 and the caption below y = 249.
#include "resources/ArtFonts.h"
#include "resources/ArtPainting.h"
#include "resources/PanelArtwork.h"
#include "resources/PictureColours.h"

namespace tq {

namespace {

constexpr CRgb INSTRUMENT{0, 0, 112};
constexpr CRgb SUBTITLE_INK{170, 200, 255};
constexpr CRgb MODEL_INK{255, 255, 0};

struct CModelLine {
    const char* Model;
    const char* Range;
};

constexpr CModelLine MODELS[] = {
    {"TQ-900", "902 - 928 MHz"},
    {"TQ-2400", "2400 - 2500 MHz"},
    {"TQ-5000", "4900 - 5900 MHz"},
    {"TQ-DUAL", "2400 - 2500, 4900 - 5900 MHz"},
};

// A handheld in outline, faint, behind everything else.
void DrawInstrument(QPainter& painter) {
    painter.setPen(INSTRUMENT.ToQColor());
    painter.setBrush(Qt::NoBrush);
    painter.drawRoundedRect(QRect(66, 96, 108, 170), 12, 12);
    painter.drawRect(QRect(78, 108, 84, 70));
    painter.drawLine(150, 96, 150, 80);
    for (int k = 0; k < 3; ++k) painter.drawEllipse(QRect(84 + 26 * k, 196, 18, 18));
}

}  // namespace

QImage DrawStartPicture() {
    QImage shown = NewBitmap(PICTURE_WIDTH, PICTURE_SHOWN_HEIGHT, PICTURE_BACKGROUND);
    QPainter painter(&shown);
    DrawInstrument(painter);
    DrawBoxText(painter, {0, 3, 240, 33}, "TARNQUILL", Qt::AlignHCenter | Qt::AlignTop,
                ArialCellFont(28, true), PICTURE_TEXT_INK);
    DrawBoxText(painter, {0, 33, 240, 48}, "Spectrum Analyzer", Qt::AlignHCenter | Qt::AlignTop,
                ArialCellFont(13), SUBTITLE_INK);

    const QFont modelFont = ArialCellFont(11, true);
    for (int k = 0; k < int(std::size(MODELS)); ++k) {
        const int top = 51 + 12 * k;
        DrawBoxText(painter, {8, top, 80, top + 12}, MODELS[k].Model, Qt::AlignLeft | Qt::AlignTop,
                    modelFont, MODEL_INK);
        DrawBoxText(painter, {70, top, 232, top + 12}, MODELS[k].Range,
                    Qt::AlignRight | Qt::AlignTop, modelFont, MODEL_INK);
    }
    DrawBoxText(painter, {0, 100, 240, 113}, "A receiver board supports one model only.",
                Qt::AlignHCenter | Qt::AlignTop, ArialCellFont(11), PICTURE_NOTE_INK);
    DrawBoxText(painter, {0, 251, 240, 267}, "Handheld RF spectrum analysis",
                Qt::AlignHCenter | Qt::AlignTop, ArialCellFont(12, true), PICTURE_TEXT_INK);
    painter.end();
    return StretchToStoredPicture(shown);
}

}  // namespace tq
