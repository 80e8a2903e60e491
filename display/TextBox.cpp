#include "display/TextBox.h"

#include <QFontMetrics>
#include <QPainter>

namespace tq {

QFont FittedFont(const QFont& font, const QString& text, int width) {
    QFont fitted = font;
    while (fitted.pixelSize() > MIN_FIT_PIXELS &&
           QFontMetrics(fitted).horizontalAdvance(text) > width) {
        fitted.setPixelSize(fitted.pixelSize() - 1);
    }
    return fitted;
}

void DrawBoxedText(QPainter& painter, const CTextBox& box, const QString& text, const QFont& font,
                   QColor ink, std::optional<QColor> paper) {
    const CScreenRect& r = box.Box;
    const QFont used = box.ShrinkToFit ? FittedFont(font, text, r.Width()) : font;
    const QFontMetrics metrics(used);
    const int width = metrics.horizontalAdvance(text);
    int left = r.Left;
    if (box.Align == EAlign::Centre) left = r.Left + (r.Width() - width) / 2;
    if (box.Align == EAlign::Right) left = r.Right - width;
    const int top = box.CentreVertically ? r.Top + (r.Height() - metrics.height()) / 2 : r.Top;

    const QRect clip = box.Clip.value_or(r).ToQRect();
    if (paper) painter.fillRect(QRect(left, top, width, metrics.height()) & clip, *paper);
    painter.save();
    painter.setClipRect(clip);
    painter.setFont(used);
    painter.setPen(ink);
    painter.drawText(left, top + metrics.ascent(), text);
    painter.restore();
}

}  // namespace tq
