// Small drawing helpers shared by the artwork: a fresh bitmap, a bevelled
// button face, and text placed in a box.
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

// Text in a box with Qt alignment flags, transparent background.
void DrawBoxText(QPainter& painter, const CScreenRect& box, const QString& text, int flags,
                 const QFont& font, CRgb colour);

// A design drawn at the shown 240 x 270 stretched to the stored 240 x 300,
// so that showing it stretched back gives every designed pixel exactly.
QImage StretchToStoredPicture(const QImage& shown);

}  // namespace tq
