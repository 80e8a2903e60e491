#include "resources/ArtPainting.h"

#include <algorithm>

#include "resources/PanelArtwork.h"

namespace tq {

namespace {
CRgb Shade(CRgb colour, int percent) {
    auto scale = [&](int c) { return std::clamp(c * percent / 100, 0, 255); };
    return {scale(colour.Red), scale(colour.Green), scale(colour.Blue)};
}
CRgb Lighten(CRgb colour) {
    auto lift = [](int c) { return c + (255 - c) / 2; };
    return {lift(colour.Red), lift(colour.Green), lift(colour.Blue)};
}
}  // namespace

QImage NewBitmap(int width, int height, CRgb fill) {
    QImage image(width, height, QImage::Format_RGB32);
    image.fill(fill.ToQColor());
    return image;
}

void DrawRaisedFace(QPainter& painter, const CScreenRect& rect, CRgb face) {
    painter.fillRect(rect.ToQRect(), face.ToQColor());
    const QColor light = Lighten(face).ToQColor();
    const QColor dark = Shade(face, 55).ToQColor();
    const int l = rect.Left, t = rect.Top, r = rect.Right - 1, b = rect.Bottom - 1;
    painter.fillRect(QRect(l, t, r - l + 1, 1), light);
    painter.fillRect(QRect(l, t, 1, b - t + 1), light);
    painter.fillRect(QRect(l, b, r - l + 1, 1), dark);
    painter.fillRect(QRect(r, t, 1, b - t + 1), dark);
}

void DrawBoxText(QPainter& painter, const CScreenRect& box, const QString& text, int flags,
                 const QFont& font, CRgb colour) {
    painter.save();
    painter.setFont(font);
    painter.setPen(colour.ToQColor());
    painter.setBackgroundMode(Qt::TransparentMode);
    painter.drawText(box.ToQRect(), flags, text);
    painter.restore();
}

QImage StretchToStoredPicture(const QImage& shown) {
    return shown.scaled(PICTURE_WIDTH, PICTURE_HEIGHT, Qt::IgnoreAspectRatio,
                        Qt::FastTransformation);
}

}  // namespace tq
