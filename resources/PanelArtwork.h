// The bitmaps of the keypad panel, the start screen and the command bar:
// their resource numbers, sizes and drawing functions.
#pragma once

#include <QImage>

#include "resources/LayoutTypes.h"

namespace tq {

constexpr int BITMAP_TOOLBAR = 128;
constexpr int BITMAP_KEYPAD = 194;
constexpr int BITMAP_NO_CONNECTION = 226;
constexpr int BITMAP_START = 289;

// The toolbar strip: nine 16 x 16 cells side by side; the grey of the
// background is the transparent colour of the buttons.
constexpr int TOOLBAR_CELL = 16;
constexpr int TOOLBAR_CELLS = 9;
inline constexpr CRgb TOOLBAR_MASK_COLOUR{192, 192, 192};

// The two start-screen pictures are 240 x 300 and shown stretched into the
// top 240 x 270 pixels of the view; they are designed at that screen size.
constexpr int PICTURE_WIDTH = 240;
constexpr int PICTURE_HEIGHT = 300;
constexpr int PICTURE_SHOWN_HEIGHT = 270;

QImage DrawToolbarStrip();
QImage DrawKeypadPanel();
QImage DrawStartPicture();
QImage DrawNoConnectionPicture();

}  // namespace tq
