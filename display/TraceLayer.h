// The plot data area as pixels the trace pass writes into directly: the
// frame's own when the painter draws on an image of its format, else a
// buffer started black and put back in one copy. Painting every trace pixel
// through the painter costs far more than the pixels themselves. A pass may limit itself to a span
// of columns: only those are taken, drawn and put back. The buffer holds the device pixels under
// the area at the frame's pixel ratio: a line between layout points runs between the device pixels
// where those points start, one device pixel wide, as a cosmetic pen draws it through the painter.
#pragma once

#include <QImage>
#include <QPoint>

#include "display/PlotColumns.h"
#include "resources/ScreenRect.h"

class QPainter;

namespace tq {

class CTraceLayer {
public:
    // Draws into the painter's image; another kind of device gets a buffer
    // that starts from black.
    void Begin(QPainter& painter, const CScreenRect& area);
    // Only the columns of `span` (frame columns, inside the area).
    void Begin(QPainter& painter, const CScreenRect& area, const CColumnSpan& span);
    // A line without its end point, in frame coordinates inside the area;
    // only its pixels in the span are set.
    void Line(QPoint from, QPoint to, QRgb colour);
    void End(QPainter& painter);

private:
    QPoint ToDevice(QPoint layout) const;

    CScreenRect Area;
    qreal Scale = 1.0;
    int WholeScale = 1;  // Scale when it is a whole number, else 0
    QRect DeviceArea;
    int ClipLeft = 0;  // buffer columns [ClipLeft, ClipEnd)
    int ClipEnd = 0;
    bool InPlace = false;  // Bits point into the frame
    QImage Pixels;
    uint32_t* Bits = nullptr;
    qsizetype Stride = 0;
};

}  // namespace tq
