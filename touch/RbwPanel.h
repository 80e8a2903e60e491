// The resolution bandwidth panel: five buttons, each asking the board for
// one bandwidth by re-planning the sweep. Nothing is drawn over its bitmap.
#pragma once

#include "touch/PanelHandler.h"

namespace tq {

class CControlPanel;

class CRbwHandler : public IPanelHandler {
public:
    explicit CRbwHandler(CControlPanel& panel) : Panel(panel) {}
    void Tap(int x, int y) override;

private:
    CControlPanel& Panel;
};

}  // namespace tq
