// The time-marker panel: ON and OFF show or hide the mark number on the
// grid, RESET starts the count again. Both values are saved after every
// tap; ON or OFF wears the yellow highlight.
#pragma once

#include "touch/PanelHandler.h"
#include "touch/PanelOverlay.h"

namespace tq {

class CControlPanel;

class CTimeMarkerHandler : public IPanelHandler {
public:
    explicit CTimeMarkerHandler(CControlPanel& panel) : Panel(panel) {}
    void Tap(int x, int y) override;

private:
    CControlPanel& Panel;
};

class CTimeMarkerOverlay : public IPanelOverlay {
public:
    explicit CTimeMarkerOverlay(const CControlPanel& panel) : Panel(panel) {}
    void Paint(QPainter& painter, const CPanelFonts& fonts) override;

private:
    const CControlPanel& Panel;
};

}  // namespace tq
