// The reference level panel: up and down in 10 dB steps between -70 and
// -20 dBm, each sent to the board at once; the level shown in its box.
#pragma once

#include "engine/SettingRanges.h"
#include "touch/PanelHandler.h"
#include "touch/PanelOverlay.h"

namespace tq {

class CControlPanel;

class CRefLevelHandler : public IPanelHandler {
public:
    explicit CRefLevelHandler(CControlPanel& panel) : Panel(panel) {}
    void Tap(int x, int y) override;

private:
    CControlPanel& Panel;
};

class CRefLevelOverlay : public IPanelOverlay {
public:
    explicit CRefLevelOverlay(const CControlPanel& panel) : Panel(panel) {}
    void Paint(QPainter& painter, const CPanelFonts& fonts) override;

private:
    const CControlPanel& Panel;
};

}  // namespace tq
