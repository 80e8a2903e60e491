/*
 * Draws a bitmap resource at the painter's device scale, stretching it only when its size differs
 * from the one asked for.
 */
#include "display/DrawResourceBitmap.h"

#include <QPainter>

#include "resources/ArtScale.h"
#include "resources/ResourceBitmaps.h"

namespace tq {

void DrawResourceBitmap(QPainter& painter, int id, int x, int y, int width, int height) {
    const QImage& image = ResourceBitmap(id, DeviceScale(painter));
    if (image.isNull()) return;
    // In view units: 200 pixels at ratio 2 count as 100, comparable with `width`.
    const QSizeF size = image.deviceIndependentSize();
    if (size.width() == width && size.height() == height) {
        painter.drawImage(QPointF(x, y), image);
    } else {
        painter.drawImage(QRect(x, y, width, height), image);
    }
}

}  // namespace tq
