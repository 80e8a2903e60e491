/*
 * Draws the keypad's entry and title from the control panel's fields, which the key handler
 * changes. ValueShown decides whether the number comes from EntryValue or from the typed
 * EntryText.
 */
#include "touch/KeypadOverlay.h"

#include <QPainter>
#include <cstdio>

#include "resources/KeypadLayout.h"
#include "touch/ControlPanel.h"
#include "touch/PanelDrawing.h"
#include "touch/PanelFonts.h"

namespace tq {

std::string CKeypadOverlay::EntryBoxText(const CControlPanel& panel) {
    char text[80];
    if (panel.ValueShown) {
        // Rounds just the drawn text: 2.437 appears as 2.44 while EntryValue keeps its full value.
        std::snprintf(text, sizeof text, "%04.2f %s", panel.EntryValue, panel.UnitText);
    } else {
        std::snprintf(text, sizeof text, "%s %s", panel.EntryText, panel.UnitText);
    }
    return text;
}

void CKeypadOverlay::Paint(QPainter& painter, const CPanelFonts& fonts) {
    painter.setFont(fonts.Large);
    DrawPanelNumber(painter, KEYPAD_ENTRY_BOX, QString::fromStdString(EntryBoxText(Panel)),
                    KEYPAD_ENTRY_BACKGROUND);
    DrawPanelTitle(painter, KEYPAD_TITLE_BOX, QString::fromStdString(Panel.PanelTitle),
                   KEYPAD_TITLE_BACKGROUND);
}

}  // namespace tq
