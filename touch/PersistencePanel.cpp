/*
 * Steps the persistence depth held in the analyzer state and draws it; handler and overlay share
 * only that field.
 */
#include "touch/PersistencePanel.h"

#include <QPainter>
#include <algorithm>

#include "display/PersistenceView.h"
#include "resources/ModeBitmaps.h"
#include "resources/PanelLayout.h"
#include "touch/ControlPanel.h"
#include "touch/PanelDrawing.h"
#include "touch/PanelFonts.h"

namespace tq {

void CPersistenceHandler::Tap(int x, int y) {
    // A reference, so the assignments below change the state itself.
    int16_t& depth = Panel.State.PersistSweeps;
    if (PERSISTENCE_BUTTONS[0].Contains(x, y)) {
        // Clamped at the limit: 100 + 1 goes back to 100, and the tap still clicks.
        depth = static_cast<int16_t>(std::min(depth + 1, PERSIST_MAX_SWEEPS));
    } else if (PERSISTENCE_BUTTONS[1].Contains(x, y)) {
        depth = static_cast<int16_t>(std::max(depth - 1, PERSIST_MIN_SWEEPS));
    } else if (INFO_BUTTON.Contains(x, y)) {
        Panel.OpenPanel(PERSISTENCE_HELP_REQUEST);
    } else {
        // A tap that misses the buttons stays silent.
        return;
    }
    Panel.ClickCue();
}

void CPersistenceOverlay::Paint(QPainter& painter, const CPanelFonts& fonts) {
    painter.setFont(fonts.Large);
    DrawPanelNumber(painter, PERSISTENCE_VALUE_BOX, QString::number(Panel.State.PersistSweeps),
                    PERSISTENCE_BACKGROUND);
}

}  // namespace tq
