// The video smoothing panel: the smoothing width in bins, stepped by two
// between 3 and 21, and the ON bar; saved at every tap. It shows the width
// and the bin width of the sweep, and frames the ON bar while smoothing is on.
#pragma once

#include <cstdint>

#include "touch/PanelHandler.h"
#include "touch/PanelOverlay.h"

namespace tq {

class CControlPanel;

constexpr uint16_t VIDEO_SMOOTH_STEP = 2;
constexpr uint16_t VIDEO_SMOOTH_NARROWEST = 3;
constexpr uint16_t VIDEO_SMOOTH_WIDEST = 21;
constexpr int VIDEO_SMOOTH_SETTINGS_GROUP = 100;

class CVideoSmoothingHandler : public IPanelHandler {
public:
    explicit CVideoSmoothingHandler(CControlPanel& panel) : Panel(panel) {}
    void Tap(int x, int y) override;

private:
    CControlPanel& Panel;
};

class CVideoSmoothingOverlay : public IPanelOverlay {
public:
    explicit CVideoSmoothingOverlay(const CControlPanel& panel) : Panel(panel) {}
    void Paint(QPainter& painter, const CPanelFonts& fonts) override;

private:
    const CControlPanel& Panel;
};

}  // namespace tq
