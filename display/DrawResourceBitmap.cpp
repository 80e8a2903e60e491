/*
 * Looks a bitmap up by its id and paints it, scaling only when the sizes differ; a null image
 * leaves the target untouched.
 */
#include "display/DrawResourceBitmap.h"

#include <QPainter>

#include "resources/ResourceBitmaps.h"

namespace tq {

void DrawResourceBitmap(QPainter& painter, int id, int x, int y, int width, int height) {
    const QImage& image = ResourceBitmap(id);
    if (image.isNull()) return;
    if (image.width() == width && image.height() == height) {
        painter.drawImage(x, y, image);
    } else {
        painter.drawImage(QRect(x, y, width, height), image);
    }
}

}  // namespace tq
