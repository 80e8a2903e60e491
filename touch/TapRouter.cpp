#include "touch/TapRouter.h"

#include "resources/PanelLayout.h"
#include "touch/ControlPanel.h"

namespace tq {

CTapRouter::CTapRouter(CControlPanel& panel, CTapTargets targets)
    : Panel(panel), Targets(std::move(targets)) {}

ERedraw CTapRouter::StylusDown(int x, int y) {
    if (Panel.AssistPageMode || PANEL_AREA.Contains(x, y)) {
        Panel.RoutePanelTap(x, y);
        // The handler may have closed the pages.
        return Panel.AssistPageMode ? ERedraw::PanelAndStatus : ERedraw::Full;
    }
    if (GRAPH_AREA.Contains(x, y)) {
        if (Targets.GraphTap) Targets.GraphTap(x, y);
        return ERedraw::Full;
    }
    if (MENU_STRIP_AREA.Contains(x, y)) {
        if (Targets.MenuTap) Targets.MenuTap(x, y);
        // Every tap on the strip sounds, between buttons too.
        Panel.ClickCue();
        return ERedraw::Full;
    }
    return ERedraw::None;
}

}  // namespace tq
