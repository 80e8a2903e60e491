/*
 * Keeps the current artwork scale in one variable, which CArtScaleScope sets and puts back, so
 * scopes may nest. NewArtImage reads it once and stores it in the image as its pixel ratio; later
 * drawing goes by the image.
 */
#include "resources/ArtScale.h"

#include <QPaintDevice>
#include <QPainter>
#include <cmath>

namespace tq {

namespace {

qreal theArtScale = 1.0;  // UI thread only, as the artwork

}  // namespace

qreal ArtScale() { return theArtScale; }

CArtScaleScope::CArtScaleScope(qreal scale) : Previous(theArtScale) { theArtScale = scale; }
CArtScaleScope::~CArtScaleScope() { theArtScale = Previous; }

QImage NewArtImage(int width, int height) {
    const qreal scale = theArtScale;
    // Rounded up so a partly covered last pixel exists: 205 at 1.25 gives 257. The pixels are not
    // initialised; the caller fills them.
    QImage image(static_cast<int>(std::ceil(width * scale)),
                 static_cast<int>(std::ceil(height * scale)), QImage::Format_RGB32);
    image.setDevicePixelRatio(scale);
    return image;
}

void FillLayoutPixel(QImage& image, int x, int y, QRgb colour) {
    const qreal scale = image.devicePixelRatio();
    if (scale == 1.0) {
        image.setPixel(x, y, colour);
        return;
    }
    // Neighbours share an edge, leaving no gap: at 1.5, x = 0 covers columns 0 and 1, x = 1 covers
    // column 2.
    const int right = std::min(DeviceEdge(x + 1, scale), image.width());
    const int bottom = std::min(DeviceEdge(y + 1, scale), image.height());
    for (int row = DeviceEdge(y, scale); row < bottom; ++row) {
        auto* line = reinterpret_cast<QRgb*>(image.scanLine(row));
        for (int column = DeviceEdge(x, scale); column < right; ++column) line[column] = colour;
    }
}

qreal DeviceScale(const QPainter& painter) {
    const QPaintDevice* device = painter.device();
    return device != nullptr ? device->devicePixelRatio() : 1.0;
}

}  // namespace tq
