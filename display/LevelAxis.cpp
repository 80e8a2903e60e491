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

// The label boxes are 7 rows high for a 12-pixel font: a label is centred on
// its box and may spill out of it, but only within the painted strip.
void DrawLevelAxis(QPainter& painter, int16_t refLvl) {
    painter.fillRect(LEVEL_AXIS_PAINTED.ToQRect(), Qt::black);
    static const QFont font = ArialCellFont(12);
    for (int i = 0; i < AXIS_LABELS; ++i) {
        CTextBox box;
        box.Box = {5, 71 + AXIS_PITCH * i, 25, 78 + AXIS_PITCH * i};
        box.Align = EAlign::Right;
        box.CentreVertically = true;
        box.Clip = LEVEL_AXIS_PAINTED;
        box.ShrinkToFit = false;
        DrawBoxedText(painter, box, QString::number(refLvl - AXIS_STEP_DB * i), font,
                      QColor(255, 255, 255), QColor(0, 0, 0));
    }
}

}  // namespace tq
