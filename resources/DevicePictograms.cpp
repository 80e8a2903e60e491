/*
 * Draws each device with a few outline strokes at fixed coordinates counted from the top-left
 * corner of its box. DrawDevicePictogram moves the origin to the box, sets the pen and an empty
 * brush, and picks the routine; the device routines rely on that setup and set none of it
 * themselves.
 */
#include "resources/DevicePictograms.h"

#include <QPainterPath>

namespace tq {

namespace {

// Radio waves: arcs opening to the right of (x, y).
void DrawWaves(QPainter& painter, int x, int y, int arcs) {
    // Qt counts angles in sixteenths of a degree, anticlockwise from three o'clock, so this runs
    // from 45 degrees below the horizontal to 45 above. The radii grow by 3: three arcs have 3, 6
    // and 9.
    for (int k = 1; k <= arcs; ++k) {
        const int r = 3 * k;
        painter.drawArc(QRect(x - r, y - r, 2 * r, 2 * r), -45 * 16, 90 * 16);
    }
}

void AccessPoint(QPainter& p) {
    p.drawRect(4, 18, 24, 8);
    p.drawLine(8, 18, 6, 4);
    p.drawLine(24, 18, 26, 4);
    for (int x = 9; x <= 21; x += 4) p.drawPoint(x, 22);
}

void Laptop(QPainter& p) {
    p.drawRect(7, 5, 18, 13);
    p.drawLine(3, 25, 29, 25);
    p.drawLine(7, 18, 3, 25);
    p.drawLine(25, 18, 29, 25);
    DrawWaves(p, 16, 11, 1);
}

void CordlessPhone(QPainter& p) {
    p.drawRoundedRect(10, 6, 12, 22, 2, 2);
    p.drawLine(19, 6, 19, 1);
    p.drawRect(12, 8, 8, 5);
    for (int y = 16; y <= 24; y += 4) {
        // Rows 16, 20 and 24 with columns 13, 16 and 19 give a keypad of nine dots.
        for (int x = 13; x <= 19; x += 3) p.drawPoint(x, y);
    }
}

void MicrowaveOven(QPainter& p) {
    p.drawRect(2, 6, 28, 19);
    p.drawRect(5, 9, 16, 13);
    p.drawLine(24, 6, 24, 25);
    p.drawEllipse(25, 10, 3, 3);
    p.drawEllipse(25, 16, 3, 3);
}

void Headset(QPainter& p) {
    // The upper half of a circle centred on (16, 13); its ends at x 6 and 26 meet the two ear
    // pieces, which start at row 12.
    p.drawArc(QRect(6, 3, 20, 20), 0, 180 * 16);
    p.drawRoundedRect(3, 12, 6, 10, 2, 2);
    p.drawRoundedRect(23, 12, 6, 10, 2, 2);
    p.drawLine(6, 22, 12, 27);
}

void RfidReader(QPainter& p) {
    p.drawRect(3, 4, 9, 22);
    p.drawRect(5, 7, 5, 5);
    // The widest arc reaches x 22, which leaves a gap before the rectangle at 24.
    DrawWaves(p, 13, 15, 3);
    p.drawRect(24, 12, 5, 7);
}

void VideoCamera(QPainter& p) {
    p.drawRect(4, 10, 18, 13);
    p.drawEllipse(8, 12, 9, 9);
    p.drawLine(22, 13, 28, 10);
    p.drawLine(22, 20, 28, 23);
    p.drawLine(28, 10, 28, 23);
    p.drawLine(18, 10, 18, 3);
}

void SignalGenerator(QPainter& p) {
    p.drawRect(2, 6, 28, 19);
    p.drawRect(5, 9, 15, 10);
    QPainterPath sine;
    // One wave about row 14. The control points at rows 9 and 19 pull the curve only three
    // quarters of the way, to about 10 and 18, so it stays inside the screen drawn above.
    sine.moveTo(6, 14);
    sine.cubicTo(8, 9, 10, 9, 12, 14);
    sine.cubicTo(14, 19, 16, 19, 18, 14);
    p.drawPath(sine);
    p.drawEllipse(22, 10, 5, 5);
    p.drawLine(22, 21, 27, 21);
}

}  // namespace

void DrawDevicePictogram(QPainter& painter, EDevicePictogram device, const CScreenRect& box,
                         CRgb ink) {
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing, false);
    // Only the corner of the box is used: nothing is scaled or clipped, so a box of another size
    // moves the drawing but does not resize it.
    painter.translate(box.Left, box.Top);
    painter.setPen(QPen(ink.ToQColor(), 1));
    painter.setBrush(Qt::NoBrush);
    // There is no default case, so a new enumerator needs a case here or it draws nothing.
    switch (device) {
        case EDevicePictogram::AccessPoint:
            AccessPoint(painter);
            break;
        case EDevicePictogram::Laptop:
            Laptop(painter);
            break;
        case EDevicePictogram::CordlessPhone:
            CordlessPhone(painter);
            break;
        case EDevicePictogram::MicrowaveOven:
            MicrowaveOven(painter);
            break;
        case EDevicePictogram::Headset:
            Headset(painter);
            break;
        case EDevicePictogram::RfidReader:
            RfidReader(painter);
            break;
        case EDevicePictogram::VideoCamera:
            VideoCamera(painter);
            break;
        case EDevicePictogram::SignalGenerator:
            SignalGenerator(painter);
            break;
    }
    painter.restore();
}

}  // namespace tq
