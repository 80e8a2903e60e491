/*
 * Turns a tap on a channel button into a plan held by the control panel, and frames the button of
 * the current plan when painting. Both ways go through CHANNEL_PLAN_FOR_BUTTON, so its order must
 * match that of CHANNEL_SHADOW_BUTTONS.
 */
#include "touch/ChannelShadowingPanel.h"

#include <iterator>

#include "persistence/SettingsGroups.h"
#include "resources/PanelLayout.h"
#include "touch/ControlPanel.h"
#include "touch/PanelDrawing.h"

namespace tq {

namespace {
constexpr int CHANNEL_SHADOWING_GROUP = 600;
constexpr int OFF_BUTTON = 2;
}  // namespace

void CChannelShadowingHandler::Tap(int x, int y) {
    for (size_t k = 0; k < std::size(CHANNEL_SHADOW_BUTTONS); ++k) {
        if (CHANNEL_SHADOW_BUTTONS[k].Contains(x, y)) {
            Panel.SetViewChannels(CHANNEL_PLAN_FOR_BUTTON[k]);
            Panel.ClickCue();
            break;
        }
    }
    SaveSettingsGroup(Panel.State, CHANNEL_SHADOWING_GROUP);
}

void CChannelShadowingOverlay::Paint(QPainter& painter, const CPanelFonts&) {
    // Any plan other than the first two is shown as OFF.
    int chosen = OFF_BUTTON;
    for (int k = 0; k < OFF_BUTTON; ++k) {
        // Plan 2 matches at k = 1; plan 0 matches neither and leaves chosen at 2.
        if (Panel.GetViewChannels() == CHANNEL_PLAN_FOR_BUTTON[k]) chosen = k;
    }
    DrawHighlight(painter, CHANNEL_SHADOW_BUTTONS[chosen], HIGHLIGHT_YELLOW);
}

}  // namespace tq
