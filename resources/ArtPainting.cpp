/*
 * Draws the parts the panels share, in layout coordinates. A button is a bevelled face with a
 * label or arrow laid over it, so the face has to come first; its edge colours are derived from
 * the face colour. Text goes through DrawBoxText to DrawDeviceText, which adapts it to the
 * device's pixel ratio. The glyph and text helpers save and restore the painter, so the caller's
 * pen, brush and font survive.
 */
#include "resources/ArtPainting.h"

#include "resources/ArtScale.h"
#include "resources/DeviceText.h"

#include <QPolygon>
#include <algorithm>

#include "resources/ArtFonts.h"
#include "resources/PanelArtwork.h"

namespace tq {

namespace {
CRgb Shade(CRgb colour, int percent) {
    // Whole-number percentage, held to 0..255: a channel of 200 at 55 percent gives 110.
    auto scale = [&](int c) { return std::clamp(c * percent / 100, 0, 255); };
    return {scale(colour.Red), scale(colour.Green), scale(colour.Blue)};
}
CRgb Lighten(CRgb colour) {
    // Goes half the way to 255, so it cannot overflow: 100 becomes 177 and 255 stays.
    auto lift = [](int c) { return c + (255 - c) / 2; };
    return {lift(colour.Red), lift(colour.Green), lift(colour.Blue)};
}
}  // namespace

QImage NewBitmap(int width, int height, CRgb fill) {
    QImage image = NewArtImage(width, height);
    image.fill(fill.ToQColor());
    return image;
}

void DrawRaisedFace(QPainter& painter, const CScreenRect& rect, CRgb face) {
    painter.fillRect(rect.ToQRect(), face.ToQColor());
    const QColor light = Lighten(face).ToQColor();
    const QColor dark = Shade(face, 55).ToQColor();
    // Right and Bottom count as one past the last pixel, hence the minus one. The dark edges are
    // painted last and so take the top-right and bottom-left corners.
    const int l = rect.Left, t = rect.Top, r = rect.Right - 1, b = rect.Bottom - 1;
    painter.fillRect(QRect(l, t, r - l + 1, 1), light);
    painter.fillRect(QRect(l, t, 1, b - t + 1), light);
    painter.fillRect(QRect(l, b, r - l + 1, 1), dark);
    painter.fillRect(QRect(r, t, 1, b - t + 1), dark);
}

void DrawFramedBox(QPainter& painter, const CScreenRect& box, CRgb fill) {
    // The larger black box is covered again except for its rim. That rim lies outside the box, so
    // neighbours must leave a pixel of room.
    painter.fillRect(Grown(box, 1).ToQRect(), QColor(0, 0, 0));
    painter.fillRect(box.ToQRect(), fill.ToQColor());
}

void DrawArrowGlyph(QPainter& painter, const CScreenRect& rect, EArrow direction, CRgb colour,
                    int reach) {
    const int cx = (rect.Left + rect.Right) / 2;
    const int cy = (rect.Top + rect.Bottom) / 2;
    // The divisions below are whole-number ones: with reach 5 the left arrow has its tip at cx - 5
    // and its base at cx + 1, running from cy - 5 to cy + 5.
    const int r = reach;
    QPolygon triangle;
    switch (direction) {
        case EArrow::Left:
            triangle << QPoint(cx - r, cy) << QPoint(cx + r / 5, cy - r)
                     << QPoint(cx + r / 5, cy + r);
            break;
        case EArrow::Right:
            triangle << QPoint(cx + r, cy) << QPoint(cx - r / 5, cy - r)
                     << QPoint(cx - r / 5, cy + r);
            break;
        case EArrow::Up:
            triangle << QPoint(cx, cy - r) << QPoint(cx - r, cy + r * 3 / 5)
                     << QPoint(cx + r, cy + r * 3 / 5);
            break;
        case EArrow::Down:
            triangle << QPoint(cx, cy + r * 4 / 5) << QPoint(cx - r, cy - r * 4 / 5)
                     << QPoint(cx + r, cy - r * 4 / 5);
            break;
    }
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing, false);
    painter.setPen(colour.ToQColor());
    painter.setBrush(colour.ToQColor());
    painter.drawPolygon(triangle);
    painter.restore();
}

void DrawLabelledButton(QPainter& painter, const CScreenRect& rect, CRgb face, const QString& label,
                        const QFont& font, CRgb ink) {
    DrawRaisedFace(painter, rect, face);
    DrawBoxText(painter, rect, label, Qt::AlignCenter, font, ink);
}

void DrawArrowButton(QPainter& painter, const CScreenRect& rect, CRgb face, EArrow direction,
                     CRgb ink) {
    DrawRaisedFace(painter, rect, face);
    const int shorter = std::min(rect.Width(), rect.Height());
    // A 28 x 20 button gets a reach of 5; with a shorter side of 8 the quarter would be 2, so the
    // minimum of 3 applies.
    DrawArrowGlyph(painter, rect, direction, ink, std::max(3, shorter / 4));
}

void DrawPanelCaption(QPainter& painter, const CScreenRect& box, const QString& text,
                      int cellHeight) {
    DrawBoxText(painter, box, text, Qt::AlignLeft | Qt::AlignVCenter,
                ArialCellFont(cellHeight, true), {255, 255, 255});
}

void DrawBoxText(QPainter& painter, const CScreenRect& box, const QString& text, int flags,
                 const QFont& font, CRgb colour) {
    painter.save();
    painter.setFont(font);
    painter.setPen(colour.ToQColor());
    painter.setBackgroundMode(Qt::TransparentMode);
    DrawDeviceText(painter, box.ToQRect(), flags, text);
    painter.restore();
}

QImage StretchToStoredPicture(const QImage& shown) {
    const qreal scale = shown.devicePixelRatio();
    // The target size is given in device pixels because scaled() counts raw pixels. The fast
    // transformation repeats whole rows without blending, so no new colours appear.
    QImage stored =
        shown.scaled(DeviceEdge(PICTURE_WIDTH, scale), DeviceEdge(PICTURE_HEIGHT, scale),
                     Qt::IgnoreAspectRatio, Qt::FastTransformation);
    stored.setDevicePixelRatio(scale);
    return stored;
}

}  // namespace tq
