// The persistence panel: the depth PersistSweeps in steps of one within
// 1 to 100, and info.
#pragma once

#include "touch/PanelHandler.h"
#include "touch/PanelOverlay.h"

namespace tq {

class CControlPanel;

constexpr int PERSISTENCE_HELP_REQUEST = 1021;

class CPersistenceHandler : public IPanelHandler {
public:
    explicit CPersistenceHandler(CControlPanel& panel) : Panel(panel) {}
    void Tap(int x, int y) override;

private:
    CControlPanel& Panel;
};

class CPersistenceOverlay : public IPanelOverlay {
public:
    explicit CPersistenceOverlay(const CControlPanel& panel) : Panel(panel) {}
    void Paint(QPainter& painter, const CPanelFonts& fonts) override;

private:
    const CControlPanel& Panel;
};

}  // namespace tq
