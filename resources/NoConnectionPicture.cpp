// Bitmap 226: shown instead of the start picture when the board stayed
// silent at both line rates: the heading, then three causes with remedies.
#include "resources/ArtFonts.h"
#include "resources/ArtPainting.h"
#include "resources/PanelArtwork.h"
#include "resources/PictureColours.h"

namespace tq {

namespace {

constexpr CRgb HEADING_BAND{176, 0, 0};
constexpr CRgb CAUSE_INK{255, 255, 0};

struct CCause {
    // The text carries its own number, so reordering or inserting rows means renumbering them by
    // hand.
    const char* Cause;
    const char* Remedy;
};

constexpr CCause CAUSES[] = {
    {"1. Serial cable loose", "Push the CompactFlash serial cable firmly home at both ends."},
    {"2. Batteries low", "Run the instrument from mains power through the supplied Y cable."},
    {"3. Serial port held open",
     "Soft-reset the handheld: press its recessed reset button with the stylus."},
};

}  // namespace

// Everything is laid out at the 240 x 270 size seen on screen and stretched to the stored height
// of 300 at the end. Showing the bitmap squeezes it back, so the text keeps its proportions.
QImage DrawNoConnectionPicture() {
    QImage shown = NewBitmap(PICTURE_WIDTH, PICTURE_SHOWN_HEIGHT, PICTURE_BACKGROUND);
    QPainter painter(&shown);
    DrawBoxText(painter, {0, 3, 240, 31}, "TARNQUILL", Qt::AlignHCenter | Qt::AlignTop,
                ArialCellFont(24, true), PICTURE_TEXT_INK);
    // QRect takes a width and a height, so this band covers rows 36 to 55, matching the text box
    // below, which is given by its edges.
    painter.fillRect(QRect(0, 36, 240, 20), HEADING_BAND.ToQColor());
    DrawBoxText(painter, {0, 36, 240, 56}, "CONNECTION TO HARDWARE FAILED", Qt::AlignCenter,
                ArialCellFont(12, true), PICTURE_TEXT_INK);
    DrawBoxText(painter, {8, 62, 232, 76}, "Possible causes:", Qt::AlignLeft | Qt::AlignTop,
                ArialCellFont(12), PICTURE_TEXT_INK);

    for (int k = 0; k < int(std::size(CAUSES)); ++k) {
        // The blocks start at 80, 132 and 184, and the last remedy ends at 232, above the closing
        // line at 244. A fourth cause would run from 236 to 284, past the bottom of the picture.
        const int top = 80 + 52 * k;
        DrawBoxText(painter, {8, top, 232, top + 15}, CAUSES[k].Cause, Qt::AlignLeft | Qt::AlignTop,
                    ArialCellFont(12, true), CAUSE_INK);
        DrawBoxText(painter, {20, top + 16, 232, top + 48}, CAUSES[k].Remedy,
                    Qt::AlignLeft | Qt::AlignTop | Qt::TextWordWrap, ArialCellFont(12),
                    PICTURE_TEXT_INK);
    }
    DrawBoxText(painter, {0, 244, 240, 266}, "Tap the screen to go on without the receiver.",
                Qt::AlignHCenter | Qt::AlignTop | Qt::TextWordWrap, ArialCellFont(11),
                PICTURE_NOTE_INK);
    // Painting is finished before the image is handed on to be stretched.
    painter.end();
    return StretchToStoredPicture(shown);
}

}  // namespace tq
