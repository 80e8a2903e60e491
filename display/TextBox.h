// Text written into a layout box: aligned, anchored at the box's top (or
// centred in it), clipped, with an optional opaque backing over the text's
// own extent.
#pragma once

#include <QColor>
#include <QFont>
#include <QString>
#include <optional>

#include "resources/ScreenRect.h"

class QPainter;

namespace tq {

enum class EAlign { Left, Centre, Right };

struct CTextBox {
    CScreenRect Box;
    EAlign Align = EAlign::Left;
    bool CentreVertically = false;
    // Where the text may paint; the box itself unless given.
    std::optional<CScreenRect> Clip;
    // A text wider than its box steps down in size until it fits, rather than
    // losing its ends; the smallest size is MIN_FIT_PIXELS.
    bool ShrinkToFit = true;
};

constexpr int MIN_FIT_PIXELS = 8;

// The font a text is written with in a box of this width.
QFont FittedFont(const QFont& font, const QString& text, int width);

void DrawBoxedText(QPainter& painter, const CTextBox& box, const QString& text, const QFont& font,
                   QColor ink, std::optional<QColor> paper);

}  // namespace tq
