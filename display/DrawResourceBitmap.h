// Copies a bitmap resource, stretched to width x height, to (x, y), drawn for
// the pixel ratio of the painter's device. The images of the measurement
// views are drawn at their own size, so this is a plain copy there.
#pragma once

class QPainter;

namespace tq {

void DrawResourceBitmap(QPainter& painter, int id, int x, int y, int width, int height);

}  // namespace tq
