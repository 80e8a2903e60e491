// Text at its size in device pixels. On a device whose pixel ratio is not 1
// the painter's font is taken at the ratio times its size and laid out and
// hinted in device pixels, in the device rectangle under the layout box,
// rather than drawn at the layout size and scaled up: letters stay evenly
// spaced and crisp at every scale. At a ratio of 1 these are the painter's
// own drawText.
#pragma once

#include <QFont>
#include <QPainter>
#include <QRect>
#include <QString>

namespace tq {

void DrawDeviceText(QPainter& painter, const QRect& box, int flags, const QString& text);
// From a baseline origin.
void DrawDeviceText(QPainter& painter, QPoint origin, const QString& text);

// The font at `scale` times its size.
QFont DeviceFont(const QFont& font, qreal scale);
// The device pixels under a layout rectangle: its edges scaled and rounded.
QRect DeviceBox(const QPainter& painter, const QRect& box);

// While it lives the painter draws in device pixels: no scale, no
// translation; the clip stays where it was.
class CDevicePixels {
public:
    explicit CDevicePixels(QPainter& painter);
    ~CDevicePixels();
    CDevicePixels(const CDevicePixels&) = delete;
    CDevicePixels& operator=(const CDevicePixels&) = delete;

private:
    QPainter& Painter;
};

}  // namespace tq
