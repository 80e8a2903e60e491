/*
 * Draws boxed text and highlight frames for the panels, using the painter that the caller has set
 * up.
 */
#include "touch/PanelDrawing.h"

#include "resources/DeviceText.h"

namespace tq {

namespace {

void DrawBoxedText(QPainter& painter, const CScreenRect& box, const QString& text, CRgb background,
                   int alignment) {
    // Save and restore keep the white pen and opaque background from leaking into later drawing;
    // the font is inherited from the caller.
    painter.save();
    painter.setPen(QColor(255, 255, 255));
    painter.setBackgroundMode(Qt::OpaqueMode);
    painter.setBackground(background.ToQColor());
    DrawDeviceText(painter, box.ToQRect(), alignment | Qt::AlignVCenter, text);
    painter.restore();
}

// A one-pixel frame just inside the rectangle.
void DrawFrame(QPainter& painter, const CScreenRect& r, const QColor& colour) {
    painter.fillRect(QRect(r.Left, r.Top, r.Width(), 1), colour);
    // Right and Bottom lie just outside the rectangle: with Top 10 and Bottom 30 the frame's rows
    // are 10 and 29.
    painter.fillRect(QRect(r.Left, r.Bottom - 1, r.Width(), 1), colour);
    painter.fillRect(QRect(r.Left, r.Top, 1, r.Height()), colour);
    painter.fillRect(QRect(r.Right - 1, r.Top, 1, r.Height()), colour);
}

}  // namespace

void DrawPanelNumber(QPainter& painter, const CScreenRect& box, const QString& text,
                     CRgb background) {
    DrawBoxedText(painter, box, text, background, Qt::AlignRight);
}

void DrawPanelTitle(QPainter& painter, const CScreenRect& box, const QString& text,
                    CRgb background) {
    DrawBoxedText(painter, box, text, background, Qt::AlignLeft);
}

void DrawHighlight(QPainter& painter, const CScreenRect& rect, CRgb colour) {
    const QColor c = colour.ToQColor();
    // Together the frames make a border three pixels thick, one inside the edge and two outside:
    // for Top 10, rows 10, 9 and 8.
    for (int grow = 0; grow <= 2; ++grow) DrawFrame(painter, Grown(rect, grow), c);
}

}  // namespace tq
