/*
 * Steps the histogram's count level, clears its counts or opens the help page according to the
 * button tapped, and paints the level. Handler and overlay share one CModeViews, so a stepped
 * level shows at the next paint.
 */
#include "touch/HistogramPanel.h"

#include <QPainter>

#include "display/ModeViews.h"
#include "resources/ModeBitmaps.h"
#include "resources/PanelLayout.h"
#include "touch/ControlPanel.h"
#include "touch/PanelDrawing.h"
#include "touch/PanelFonts.h"

namespace tq {

void CHistogramHandler::Tap(int x, int y) {
    CHistogram& histogram = Views->Histogram;
    if (HISTOGRAM_BUTTONS[0].Contains(x, y)) {
        histogram.StepCountLevel(+1);
    } else if (HISTOGRAM_BUTTONS[1].Contains(x, y)) {
        histogram.StepCountLevel(-1);
    } else if (HISTOGRAM_BUTTONS[2].Contains(x, y)) {
        histogram.ClearCounts();
    } else if (INFO_BUTTON.Contains(x, y)) {
        Panel.OpenPanel(HISTOGRAM_HELP_REQUEST);
    } else {
        // Leaves before the click, so a tap beside the buttons stays silent.
        return;
    }
    Panel.ClickCue();
}

void CHistogramOverlay::Paint(QPainter& painter, const CPanelFonts& fonts) {
    painter.setFont(fonts.Normal);
    DrawPanelNumber(painter, HISTOGRAM_LEVEL_BOX, QString::number(Views->Histogram.GetCountLevel()),
                    HISTOGRAM_BACKGROUND);
}

}  // namespace tq
