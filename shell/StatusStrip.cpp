/*
 * Keeps one text per source and shows the highest-ranked one that is not empty. A changed text or
 * a new width leads to Show, which cuts the line again from the full text.
 */
#include "shell/StatusStrip.h"

#include <QFontMetrics>
#include <QStatusBar>

namespace tq {

CStatusStrip::CStatusStrip(QStatusBar* bar) : QLabel(bar) {
    setObjectName(QStringLiteral("StatusStrip"));
    // The strip takes the width it is given and never asks for more.
    setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
    setMinimumWidth(1);
    setTextFormat(Qt::PlainText);
    bar->addWidget(this, 1);
}

void CStatusStrip::SetText(EStatusSource source, const QString& text) {
    QString& slot = Texts[size_t(source)];
    if (slot == text) return;
    slot = text;
    Show();
}

QString CStatusStrip::Shown() const {
    // Counts down from the highest rank; testing before the decrement lets the unsigned index stop
    // after 0.
    for (size_t k = Texts.size(); k-- > 0;) {
        if (!Texts[k].isEmpty()) return Texts[k];
    }
    return {};
}

void CStatusStrip::resizeEvent(QResizeEvent* event) {
    QLabel::resizeEvent(event);
    Show();
}

void CStatusStrip::Show() {
    const QString line = Shown();
    setText(fontMetrics().elidedText(line, Qt::ElideRight, std::max(contentsRect().width(), 1)));
    setToolTip(line);
}

}  // namespace tq
