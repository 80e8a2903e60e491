// A help page: back (and on some pages next) opens another panel.
#pragma once

#include "touch/PanelHandler.h"

namespace tq {

class CControlPanel;

constexpr int NO_PANEL_REQUEST = -1;

class CHelpPageHandler : public IPanelHandler {
public:
    CHelpPageHandler(CControlPanel& panel, int backRequest, int nextRequest = NO_PANEL_REQUEST)
        : Panel(panel), BackRequest(backRequest), NextRequest(nextRequest) {}
    void Tap(int x, int y) override;

private:
    CControlPanel& Panel;
    int BackRequest;
    int NextRequest;
};

}  // namespace tq
