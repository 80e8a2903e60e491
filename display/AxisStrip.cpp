/*
 * Keeps the painted axis strip as an image and repaints it when the key, the draw function or the
 * device scale differs from the last pass.
 */
#include "display/AxisStrip.h"

#include <QPainter>

#include "display/MainViewLayout.h"
#include "resources/ArtScale.h"

namespace tq {

void CAxisStrip::Paste(QPainter& painter, int key, DrawFunction draw) {
    const CScreenRect& strip = LEVEL_AXIS_PAINTED;
    const qreal scale = DeviceScale(painter);
    if (Image.isNull() || key != Key || draw != Drawn || Image.devicePixelRatio() != scale) {
        // A new key alone reuses the image, so `draw` must cover the old pixels itself.
        if (Image.isNull() || Image.devicePixelRatio() != scale) {
            const CArtScaleScope scope(scale);
            Image = NewArtImage(strip.Width(), strip.Height());
        }
        QPainter image(&Image);
        image.setRenderHint(QPainter::Antialiasing, false);
        image.setRenderHint(QPainter::TextAntialiasing, false);
        // Frame position (Left, Top) lands on the image's (0, 0).
        image.translate(-strip.Left, -strip.Top);
        draw(image, key);
        Key = key;
        Drawn = draw;
    }
    painter.drawImage(QPointF(strip.Left, strip.Top), Image);
}

}  // namespace tq
