// Where a stylus-down on the main view goes: the panel (the whole view while
// the Interference ID pages are shown), the graph, or the menu strip; and
// which layers the tap asks to repaint.
#pragma once

#include <functional>

namespace tq {

class CControlPanel;

enum class ERedraw {
    None,            // the tap hit no region
    Full,            // RequestFullRedraw
    PanelAndStatus,  // only the panel and the status line: a full-view page is up
};

struct CTapTargets {
    std::function<void(int x, int y)> GraphTap;
    std::function<void(int x, int y)> MenuTap;
};

class CTapRouter {
public:
    CTapRouter(CControlPanel& panel, CTapTargets targets);

    // The caller applies the redraw and then invalidates the whole view,
    // whatever the result.
    ERedraw StylusDown(int x, int y);

private:
    CControlPanel& Panel;
    CTapTargets Targets;
};

}  // namespace tq
