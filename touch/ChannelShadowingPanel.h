// The channel-shadowing panel: FCC/IC, ETSI or no channel outlines over the
// spectrum. The choice and the plan flags are saved after every tap; the
// chosen button wears the yellow highlight.
#pragma once

#include <cstdint>

#include "touch/PanelHandler.h"
#include "touch/PanelOverlay.h"

namespace tq {

class CControlPanel;

// ViewChannels values, in button order: FCC/IC, ETSI, OFF.
constexpr int16_t CHANNEL_PLAN_FOR_BUTTON[] = {1, 2, 0};

class CChannelShadowingHandler : public IPanelHandler {
public:
    explicit CChannelShadowingHandler(CControlPanel& panel) : Panel(panel) {}
    void Tap(int x, int y) override;

private:
    CControlPanel& Panel;
};

class CChannelShadowingOverlay : public IPanelOverlay {
public:
    explicit CChannelShadowingOverlay(const CControlPanel& panel) : Panel(panel) {}
    void Paint(QPainter& painter, const CPanelFonts& fonts) override;

private:
    const CControlPanel& Panel;
};

}  // namespace tq
