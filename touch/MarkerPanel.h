// The marker panel: the marker and the delta marker switched on and off and
// stepped by 1 or 20 bins, the marker moved to the peak or (at the next
// sweep) to the middle, and the trace the markers read chosen. The marker
// settings are saved at every tap; what is on, and the chosen trace, framed.
#pragma once

#include <cstdint>

#include "touch/PanelHandler.h"
#include "touch/PanelOverlay.h"

namespace tq {

class CControlPanel;

constexpr int MARKER_SMALL_STEP = 1;
constexpr int MARKER_LARGE_STEP = 20;
constexpr int MARKER_SETTINGS_GROUP = 300;

// The bin one step away: down wraps in 16 bits as the plot expects; up stops
// at the last bin of the sweep (bin 0 with no sweep), never past it.
uint16_t StepMarkerBin(uint16_t bin, int step, uint32_t sweepBins);

class CMarkerHandler : public IPanelHandler {
public:
    explicit CMarkerHandler(CControlPanel& panel) : Panel(panel) {}
    void Tap(int x, int y) override;

private:
    bool Press(int x, int y);
    CControlPanel& Panel;
};

class CMarkerOverlay : public IPanelOverlay {
public:
    explicit CMarkerOverlay(const CControlPanel& panel) : Panel(panel) {}
    void Paint(QPainter& painter, const CPanelFonts& fonts) override;

private:
    const CControlPanel& Panel;
};

}  // namespace tq
