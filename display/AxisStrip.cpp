/*
 * Keeps a painted image of the level axis and redraws it only when the key or draw function
 * changes; otherwise it just pastes the image.
 */
#include "display/AxisStrip.h"

#include <QPainter>

#include "display/MainViewLayout.h"

namespace tq {

void CAxisStrip::Paste(QPainter& painter, int key, DrawFunction draw) {
    const CScreenRect& strip = LEVEL_AXIS_PAINTED;
    if (Image.isNull() || key != Key || draw != Drawn) {
        if (Image.isNull()) Image = QImage(strip.Width(), strip.Height(), QImage::Format_RGB32);
        QPainter image(&Image);
        image.setRenderHint(QPainter::Antialiasing, false);
        image.setRenderHint(QPainter::TextAntialiasing, false);
        // Lets draw use frame coordinates: the strip's top left corner lands on image pixel 0, 0.
        image.translate(-strip.Left, -strip.Top);
        draw(image, key);
        Key = key;
        Drawn = draw;
    }
    painter.drawImage(strip.Left, strip.Top, Image);
}

}  // namespace tq
