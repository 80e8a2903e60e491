/*
 * Draws text in device pixels when the pixel ratio is not 1. The position and font are converted
 * first, then CDevicePixels cancels the painter's scaling while the text is drawn, and its
 * destructor restores the painter, font included.
 */
#include "resources/DeviceText.h"

#include "resources/ArtScale.h"

namespace tq {

QFont DeviceFont(const QFont& font, qreal scale) {
    QFont device = font;
    // pixelSize() is -1 for a font set in points, which is then scaled by its point size.
    if (font.pixelSize() > 0) {
        device.setPixelSize(qRound(font.pixelSize() * scale));
    } else {
        device.setPointSizeF(font.pointSizeF() * scale);
    }
    return device;
}

QRect DeviceBox(const QPainter& painter, const QRect& box) {
    const QTransform& t = painter.deviceTransform();
    const QPointF topLeft = t.map(QPointF(box.left(), box.top()));
    const QPointF bottomRight = t.map(QPointF(box.left() + box.width(), box.top() + box.height()));
    const QPoint a(qRound(topLeft.x()), qRound(topLeft.y()));
    const QPoint b(qRound(bottomRight.x()), qRound(bottomRight.y()));
    // Both edges are rounded, not the width, so adjoining boxes still meet. At 1.5, left 10 and
    // width 5 give edges 15 and 23; QRect takes inclusive corners, hence 15 to 22.
    return QRect(a, b - QPoint(1, 1));
}

CDevicePixels::CDevicePixels(QPainter& painter) : Painter(painter) {
    Painter.save();
    const qreal scale = DeviceScale(Painter);
    Painter.setWorldTransform(QTransform::fromScale(1.0 / scale, 1.0 / scale));
}

CDevicePixels::~CDevicePixels() { Painter.restore(); }

void DrawDeviceText(QPainter& painter, const QRect& box, int flags, const QString& text) {
    const qreal scale = DeviceScale(painter);
    if (scale == 1.0) {
        painter.drawText(box, flags, text);
        return;
    }
    // Must precede CDevicePixels, which replaces the transform that DeviceBox reads.
    const QRect device = DeviceBox(painter, box);
    const QFont font = DeviceFont(painter.font(), scale);
    CDevicePixels pixels(painter);
    painter.setFont(font);
    painter.drawText(device, flags, text);
}

void DrawDeviceText(QPainter& painter, QPoint origin, const QString& text) {
    const qreal scale = DeviceScale(painter);
    if (scale == 1.0) {
        painter.drawText(origin, text);
        return;
    }
    const QPointF at = painter.deviceTransform().map(QPointF(origin));
    const QFont font = DeviceFont(painter.font(), scale);
    CDevicePixels pixels(painter);
    painter.setFont(font);
    painter.drawText(QPoint(qRound(at.x()), qRound(at.y())), text);
}

}  // namespace tq
