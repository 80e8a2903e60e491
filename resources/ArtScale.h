// The scale the artwork is drawn at. ResourceBitmap sets it while it draws a
// bitmap for a device of that pixel ratio; the artwork's images are then that
// many times larger, with that device pixel ratio, so the painters on them
// draw in the layout's coordinates and the copy onto the frame is 1:1.
#pragma once

#include <QColor>
#include <QImage>

class QPainter;

namespace tq {

qreal ArtScale();

// Holds the artwork scale for its life.
class CArtScaleScope {
public:
    explicit CArtScaleScope(qreal scale);
    ~CArtScaleScope();
    CArtScaleScope(const CArtScaleScope&) = delete;
    CArtScaleScope& operator=(const CArtScaleScope&) = delete;

private:
    qreal Previous;
};

// An RGB32 image of width x height layout pixels at the artwork scale.
QImage NewArtImage(int width, int height);

// The device pixels under layout pixel (x, y) of an image at its pixel
// ratio; a plain pixel at 1.
void FillLayoutPixel(QImage& image, int x, int y, QRgb colour);

// A device pixel's edge under a layout coordinate: scale times it, rounded.
inline int DeviceEdge(int layout, qreal scale) {
    return scale == 1.0 ? layout : qRound(layout * scale);
}

// The pixel ratio of the painter's device.
qreal DeviceScale(const QPainter& painter);

}  // namespace tq
