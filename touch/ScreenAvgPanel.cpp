/*
 * Counts the number of averaged sweeps up or down and shows it, with ScreenAvg as the only link
 * between handler and overlay.
 */
#include "touch/ScreenAvgPanel.h"

#include <QPainter>

#include "persistence/SettingsGroups.h"
#include "resources/PanelLayout.h"
#include "touch/ControlPanel.h"
#include "touch/PanelDrawing.h"
#include "touch/PanelFonts.h"

namespace tq {

void CScreenAvgHandler::Tap(int x, int y) {
    CAnalyzerState& state = Panel.State;
    if (SCREEN_AVG_BUTTONS[0].Contains(x, y)) {
        // The limit is tested before the step, so the count never passes it; a tap at the limit
        // still clicks.
        if (state.ScreenAvg < SCREEN_AVG_HIGHEST) ++state.ScreenAvg;
        Panel.ClickCue();
    } else if (SCREEN_AVG_BUTTONS[1].Contains(x, y)) {
        if (state.ScreenAvg > SCREEN_AVG_LOWEST) --state.ScreenAvg;
        Panel.ClickCue();
    }
    // Reached by a tap outside both buttons too, which saves the unchanged count.
    SaveSettingsGroup(state, SCREEN_AVG_SETTINGS_GROUP);
}

void CScreenAvgOverlay::Paint(QPainter& painter, const CPanelFonts& fonts) {
    painter.setFont(fonts.Huge);
    DrawPanelNumber(painter, SCREEN_AVG_VALUE_BOX, QString::number(Panel.State.ScreenAvg),
                    SCREEN_AVG_BACKGROUND);
}

}  // namespace tq
