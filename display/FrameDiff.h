// What changed between the frame on the screen and a newly composed one, so
// only those pixels are handed to the window system: a segment redraws the
// plot's columns, not the whole view, and sending the whole frame for each
// one would cost a copy of it to the display server every time.
#pragma once

#include <QImage>
#include <QRegion>

namespace tq {

// Brings `shown` up to `frame` and returns the region that differed, in the
// frame's pixels: in each column of 16 pixels, one rectangle per band of
// consecutive changed rows, as wide as the changes in it. A `shown` of
// another size or format is replaced whole.
QRegion TakeChangedRegion(const QImage& frame, QImage& shown);
// The same, looking only inside `touched` (view coordinates, mapped to the
// frame's pixels by its device pixel ratio): the pass left the rest alone.
QRegion TakeChangedRegion(const QImage& frame, QImage& shown, const QRegion& touched);

// The frame's pixels under a rectangle of view coordinates, and the view
// rectangle that covers a rectangle of the frame's pixels.
QRect DeviceRect(const QRect& view, qreal ratio);
QRect ViewRect(const QRect& device, qreal ratio);

}  // namespace tq
