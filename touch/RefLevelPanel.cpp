/*
 * Steps the wanted reference level, sends it and shows it. The overlay draws SetRefLvl, the value
 * asked for, not one reported back.
 */
#include "touch/RefLevelPanel.h"

#include <QPainter>
#include <algorithm>

#include "engine/Commands.h"
#include "resources/PanelLayout.h"
#include "touch/ControlPanel.h"
#include "touch/PanelDrawing.h"
#include "touch/PanelFonts.h"

namespace tq {

void CRefLevelHandler::Tap(int x, int y) {
    CAnalyzerState& state = Panel.State;
    int level = state.SetRefLvl;
    if (REF_LEVEL_BUTTONS[0].Contains(x, y)) {
        // Limited after the step: -30 goes to -20, and a further tap stays at -20. That tap still
        // sends the level and clicks.
        level = std::min(level + REF_LEVEL_STEP_DB, REF_LEVEL_MAX_DBM);
    } else if (REF_LEVEL_BUTTONS[1].Contains(x, y)) {
        level = std::max(level - REF_LEVEL_STEP_DB, REF_LEVEL_MIN_DBM);
    } else {
        return;
    }
    state.SetRefLvl = static_cast<int16_t>(level);
    SendRefLevel(state, state.SetRefLvl);
    Panel.ClickCue();
}

void CRefLevelOverlay::Paint(QPainter& painter, const CPanelFonts& fonts) {
    painter.setFont(fonts.Huge);
    DrawPanelNumber(painter, REF_LEVEL_VALUE_BOX, QString::number(Panel.State.SetRefLvl),
                    REF_LEVEL_BACKGROUND);
}

}  // namespace tq
