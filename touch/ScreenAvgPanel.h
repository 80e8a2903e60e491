// The screen averaging panel: the number of sweeps averaged, 1 to 100, one
// up or down per tap, saved at every tap; the count shown in its box.
#pragma once

#include <cstdint>

#include "engine/SettingRanges.h"
#include "touch/PanelHandler.h"
#include "touch/PanelOverlay.h"

namespace tq {

class CControlPanel;

constexpr uint16_t SCREEN_AVG_LOWEST = SCREEN_AVG_MIN;
constexpr uint16_t SCREEN_AVG_HIGHEST = SCREEN_AVG_MAX;
constexpr int SCREEN_AVG_SETTINGS_GROUP = 200;

class CScreenAvgHandler : public IPanelHandler {
public:
    explicit CScreenAvgHandler(CControlPanel& panel) : Panel(panel) {}
    void Tap(int x, int y) override;

private:
    CControlPanel& Panel;
};

class CScreenAvgOverlay : public IPanelOverlay {
public:
    explicit CScreenAvgOverlay(const CControlPanel& panel) : Panel(panel) {}
    void Paint(QPainter& painter, const CPanelFonts& fonts) override;

private:
    const CControlPanel& Panel;
};

}  // namespace tq
