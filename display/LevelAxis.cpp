#include "display/LevelAxis.h"

#include <QPainter>

#include "display/MainViewLayout.h"
#include "display/TextBox.h"
#include "resources/ArtFonts.h"

namespace tq {

namespace {

constexpr int AXIS_LABELS = 9;
constexpr int AXIS_STEP_DB = 10;
constexpr int AXIS_PITCH = 15;

}  // namespace

void DrawAxisLabel(QPainter& painter, const CScreenRect& box, const QString& text,
                   bool centreVertically) {
    static const QFont font = ArialCellFont(12);
    CTextBox labelBox;
    labelBox.Box = box;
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
