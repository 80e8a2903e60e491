// Small drawing helpers shared by the artwork: a fresh bitmap, a bevelled
// button face, framed boxes, arrow glyphs, and text placed in a box. Every
// panel bitmap is drawn with these, so the panels share one look.
#pragma once

#include <QImage>
#include <QPainter>
#include <QString>

#include "resources/LayoutTypes.h"

namespace tq {

// An RGB32 image filled with one colour.
QImage NewBitmap(int width, int height, CRgb fill);

// A raised button: face colour inside, a light top-left edge and a dark
// bottom-right edge, all inside the rectangle.
void DrawRaisedFace(QPainter& painter, const CScreenRect& rect, CRgb face);

// A box the program prints a number or a title into: filled with its
// background colour, with a one-pixel black border just outside it.
void DrawFramedBox(QPainter& painter, const CScreenRect& box, CRgb fill);

enum class EArrow { Left, Right, Up, Down };
// A solid triangle pointing one way, centred in the rectangle, reaching
// `reach` pixels from the centre (5 for a keypad key).
void DrawArrowGlyph(QPainter& painter, const CScreenRect& rect, EArrow direction, CRgb colour,
                    int reach = 5);

// A raised button with its label centred in it.
void DrawLabelledButton(QPainter& painter, const CScreenRect& rect, CRgb face, const QString& label,
                        const QFont& font, CRgb ink);
// A raised button with an arrow glyph centred in it, sized to the button.
void DrawArrowButton(QPainter& painter, const CScreenRect& rect, CRgb face, EArrow direction,
                     CRgb ink);

// A panel's caption, white and bold, left-aligned and centred in its box.
void DrawPanelCaption(QPainter& painter, const CScreenRect& box, const QString& text,
                      int cellHeight = 12);

// Text in a box with Qt alignment flags, transparent background.
void DrawBoxText(QPainter& painter, const CScreenRect& box, const QString& text, int flags,
                 const QFont& font, CRgb colour);

// A design drawn at the shown 240 x 270 stretched to the stored 240 x 300,
// so that showing it stretched back gives every designed pixel exactly.
QImage StretchToStoredPicture(const QImage& shown);

}  // namespace tq
