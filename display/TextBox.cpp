#include "display/TextBox.h"

#include <QFontMetrics>
#include <QPainter>
#include <QStaticText>
#include <unordered_map>

#include "resources/ArtScale.h"
#include "resources/DeviceText.h"

namespace tq {

namespace {

// Laying a text out costs far more than drawing its glyphs, and the plot
// writes the same few texts on every pass: keep their layouts. UI thread only.
struct CLaidOutText {
    QStaticText Static;
    int Width = 0;
    int Height = 0;
};

constexpr size_t LAYOUT_CACHE_LIMIT = 512;

// The reference holds until a later call finds the cache full and clears it. DrawBoxedText
// therefore fetches its layout after FittedFont has finished its own lookups.
const CLaidOutText& LayOut(const QString& text, const QFont& font) {
    static std::unordered_map<QString, CLaidOutText> cache;
    QString key = font.key();
    key += QChar(0x1f);
    key += text;
    const auto found = cache.find(key);
    if (found != cache.end()) return found->second;
    if (cache.size() >= LAYOUT_CACHE_LIMIT) cache.clear();
    CLaidOutText laidOut;
    const QFontMetrics metrics(font);
    laidOut.Width = metrics.horizontalAdvance(text);
    laidOut.Height = metrics.height();
    laidOut.Static = QStaticText(text);
    laidOut.Static.setTextFormat(Qt::PlainText);
    laidOut.Static.setPerformanceHint(QStaticText::AggressiveCaching);
    // Prepared for the font the painter will have set; with another font Qt would lay the text out
    // again when drawing.
    laidOut.Static.prepare(QTransform(), font);
    return cache.emplace(std::move(key), std::move(laidOut)).first->second;
}

// At another pixel ratio the text is laid out at its size in device pixels
// in the device pixels under the box, so it is hinted there.
void DrawInDevicePixels(QPainter& painter, const CTextBox& box, const QString& text,
                        const QFont& font, QColor ink, std::optional<QColor> paper) {
    const CLaidOutText& laidOut = LayOut(text, font);
    const QRect r = DeviceBox(painter, box.Box.ToQRect());
    int left = r.left();
    if (box.Align == EAlign::Centre) left = r.left() + (r.width() - laidOut.Width) / 2;
    if (box.Align == EAlign::Right) left = r.left() + r.width() - laidOut.Width;
    const int top = box.CentreVertically ? r.top() + (r.height() - laidOut.Height) / 2 : r.top();
    const QRect clip = DeviceBox(painter, box.Clip.value_or(box.Box).ToQRect());
    const CDevicePixels pixels(painter);
    if (paper) painter.fillRect(QRect(left, top, laidOut.Width, laidOut.Height) & clip, *paper);
    painter.setClipRect(clip, Qt::IntersectClip);
    painter.setFont(font);
    painter.setPen(ink);
    painter.drawStaticText(left, top, laidOut.Static);
}

}  // namespace

QFont FittedFont(const QFont& font, const QString& text, int width) {
    QFont fitted = font;
    // A font sized in points reports a pixel size of -1 and comes back unchanged.
    while (fitted.pixelSize() > MIN_FIT_PIXELS && LayOut(text, fitted).Width > width) {
        fitted.setPixelSize(fitted.pixelSize() - 1);
    }
    return fitted;
}

void DrawBoxedText(QPainter& painter, const CTextBox& box, const QString& text, const QFont& font,
                   QColor ink, std::optional<QColor> paper) {
    const CScreenRect& r = box.Box;
    const QRect clip = box.Clip.value_or(r).ToQRect();
    // A pass limited to a few columns draws the texts elsewhere for nothing.
    if (painter.hasClipping() && !painter.clipBoundingRect().intersects(clip)) return;
    const QFont used = box.ShrinkToFit ? FittedFont(font, text, r.Width()) : font;
    const qreal scale = DeviceScale(painter);
    if (scale != 1.0) {
        DrawInDevicePixels(painter, box, text, DeviceFont(used, scale), ink, paper);
        return;
    }
    const CLaidOutText& laidOut = LayOut(text, used);
    int left = r.Left;
    if (box.Align == EAlign::Centre) left = r.Left + (r.Width() - laidOut.Width) / 2;
    if (box.Align == EAlign::Right) left = r.Right - laidOut.Width;
    const int top = box.CentreVertically ? r.Top + (r.Height() - laidOut.Height) / 2 : r.Top;

    if (paper) painter.fillRect(QRect(left, top, laidOut.Width, laidOut.Height) & clip, *paper);
    painter.save();
    painter.setClipRect(clip, Qt::IntersectClip);
    painter.setFont(used);
    painter.setPen(ink);
    painter.drawStaticText(left, top, laidOut.Static);
    painter.restore();
}

}  // namespace tq
