#include "display/LevelAxis.h"

#include <QFontMetrics>
#include <QPainter>

#include "display/MainViewLayout.h"
#include "display/TextBox.h"
#include "resources/ArtFonts.h"

namespace tq {

namespace {

constexpr int AXIS_LABELS = 9;
constexpr int AXIS_STEP_DB = 10;
constexpr int AXIS_PITCH = 15;

// A label's box moved up or down just enough that the glyphs' ink lies in
// the strip: at the strip's ends the panel above and the status line below
// would otherwise cover part of it.
CScreenRect KeepInkInStrip(const QFont& font, const CScreenRect& box, const QString& text,
                           bool centreVertically) {
    const QFontMetrics metrics(font);
    const int top = centreVertically ? box.Top + (box.Height() - metrics.height()) / 2 : box.Top;
    const int baseline = top + metrics.ascent();
    const QRect ink = metrics.tightBoundingRect(text);  // about the baseline
    int shift = 0;
    if (baseline + ink.bottom() >= LEVEL_AXIS_PAINTED.Bottom) {
        shift = LEVEL_AXIS_PAINTED.Bottom - 1 - (baseline + ink.bottom());
    }
    if (baseline + ink.top() + shift < LEVEL_AXIS_PAINTED.Top) {
        shift = LEVEL_AXIS_PAINTED.Top - (baseline + ink.top());
    }
    return {box.Left, box.Top + shift, box.Right, box.Bottom + shift};
}

}  // namespace

void DrawAxisLabel(QPainter& painter, const CScreenRect& box, const QString& text,
                   bool centreVertically) {
    static const QFont font = ArialCellFont(12);
    CTextBox labelBox;
    labelBox.Box = KeepInkInStrip(font, box, text, centreVertically);
    labelBox.Align = EAlign::Right;
    labelBox.CentreVertically = centreVertically;
    labelBox.Clip = LEVEL_AXIS_PAINTED;
    labelBox.ShrinkToFit = false;
    DrawBoxedText(painter, labelBox, text, font, QColor(255, 255, 255), QColor(0, 0, 0));
}

// The label boxes are 7 rows high for a 12-pixel font: a label is centred on
// its box and may spill out of it, but only within the painted strip.
void DrawLevelAxis(QPainter& painter, int16_t refLvl) {
    painter.fillRect(LEVEL_AXIS_PAINTED.ToQRect(), Qt::black);
    for (int i = 0; i < AXIS_LABELS; ++i) {
        DrawAxisLabel(painter, {5, 71 + AXIS_PITCH * i, 25, 78 + AXIS_PITCH * i},
                      QString::number(refLvl - AXIS_STEP_DB * i));
    }
}

}  // namespace tq
