/*
 * Turns a tap on back or next into a request for OpenPanel; any other tap, or next on a page
 * without one, does nothing.
 */
#include "touch/HelpPagePanel.h"

#include "resources/PanelLayout.h"
#include "touch/ControlPanel.h"

namespace tq {

void CHelpPageHandler::Tap(int x, int y) {
    int request = NO_PANEL_REQUEST;
    if (HELP_BACK_BUTTON.Contains(x, y)) {
        request = BackRequest;
    } else if (NextRequest != NO_PANEL_REQUEST && HELP_NEXT_BUTTON.Contains(x, y)) {
        request = NextRequest;
    }
    if (request == NO_PANEL_REQUEST) return;
    Panel.OpenPanel(request);
    Panel.ClickCue();
}

}  // namespace tq
