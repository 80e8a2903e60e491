// Bitmap 128: the command bar's nine 16 x 16 button images, left to right:
// A, S, P, H, green disc, red disc, clock with a T, camera, question mark.
#include <QPolygon>

#include "resources/ArtFonts.h"
#include "resources/ArtPainting.h"
#include "resources/PanelArtwork.h"

namespace tq {

namespace {

constexpr CRgb LETTER_INK{0, 0, 160};
constexpr CRgb OUTLINE{0, 0, 0};

// The right edge is exclusive, so neighbouring cells share no column: with 16-pixel cells, cell 2
// covers x = 32 to 47.
CScreenRect Cell(int index) {
    return {index * TOOLBAR_CELL, 0, (index + 1) * TOOLBAR_CELL, TOOLBAR_CELL};
}

void DrawLetter(QPainter& painter, int cell, const char* letter) {
    DrawBoxText(painter, Cell(cell), letter, Qt::AlignCenter, ArialCellFont(15, true), LETTER_INK);
}

void DrawDisc(QPainter& painter, int cell, CRgb fill) {
    const int x = cell * TOOLBAR_CELL;
    painter.setPen(OUTLINE.ToQColor());
    painter.setBrush(fill.ToQColor());
    // Qt adds the one-pixel pen to the rectangle's size, so the disc is 12 pixels across, from x +
    // 2 to x + 13. These offsets are fixed for a 16-pixel cell and do not scale with TOOLBAR_CELL.
    painter.drawEllipse(QRect(x + 2, 2, 11, 11));
}

void DrawClock(QPainter& painter, int cell) {
    const int x = cell * TOOLBAR_CELL;
    painter.setPen(OUTLINE.ToQColor());
    painter.setBrush(QColor(255, 255, 255));
    painter.drawEllipse(QRect(x + 1, 1, 10, 10));
    // Both hands start at the centre, one going three pixels up and one three pixels right.
    painter.drawLine(x + 6, 6, x + 6, 3);
    painter.drawLine(x + 6, 6, x + 9, 6);
    // The T sits in the lower right corner, over the clock's rim.
    painter.fillRect(QRect(x + 9, 9, 7, 2), LETTER_INK.ToQColor());
    // The stem shares its top two rows with the bar and ends on row 15, the cell's last.
    painter.fillRect(QRect(x + 11, 9, 2, 7), LETTER_INK.ToQColor());
}

void DrawCamera(QPainter& painter, int cell) {
    const int x = cell * TOOLBAR_CELL;
    painter.setPen(OUTLINE.ToQColor());
    painter.setBrush(QColor(64, 64, 64));
    painter.drawRect(QRect(x + 1, 4, 13, 9));
    // fillRect ignores the pen, so this hump has no outline; it fills rows 2 and 3, just above the
    // body's top edge at row 4.
    painter.fillRect(QRect(x + 4, 2, 5, 2), QColor(64, 64, 64));
    painter.fillRect(QRect(x + 11, 5, 2, 2), QColor(255, 255, 0));
    painter.setBrush(QColor(96, 160, 224));
    painter.drawEllipse(QRect(x + 5, 6, 5, 5));
}

}  // namespace

QImage DrawToolbarStrip() {
    // The ground is the mask colour, so a shape painted in that same colour could not be told from
    // it.
    QImage image = NewBitmap(TOOLBAR_CELL * TOOLBAR_CELLS, TOOLBAR_CELL, TOOLBAR_MASK_COLOUR);
    QPainter painter(&image);
    DrawLetter(painter, 0, "A");
    DrawLetter(painter, 1, "S");
    DrawLetter(painter, 2, "P");
    DrawLetter(painter, 3, "H");
    DrawDisc(painter, 4, {0, 200, 0});
    DrawDisc(painter, 5, {224, 0, 0});
    DrawClock(painter, 6);
    DrawCamera(painter, 7);
    DrawLetter(painter, 8, "?");
    return image;
}

}  // namespace tq
