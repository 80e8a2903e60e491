// The trigger-channel-power panel: trigger level (within the 20 dB below the
// reference level) and delay, GO into a triggered measurement over 20 MHz,
// STOP back to normal sweeping. While triggered only STOP and info answer.
#pragma once

#include "touch/PanelHandler.h"
#include "touch/PanelOverlay.h"

namespace tq {

class CControlPanel;

constexpr double TRIGGER_DELAY_STEP_US = 0.0125;
constexpr int TRIGGER_DELAY_MAX_STEPS = 65535;  // 819.1875 us
constexpr double TRIGGER_SPAN_MHZ = 20.0;
constexpr int TRIGGER_HELP1_REQUEST = 14;
constexpr int TRIGGER_HELP2_REQUEST = 15;

class CTriggerHandler : public IPanelHandler {
public:
    explicit CTriggerHandler(CControlPanel& panel) : Panel(panel) {}
    void Tap(int x, int y) override;

private:
    bool SetUpTap(int x, int y);
    CControlPanel& Panel;
};

class CTriggerOverlay : public IPanelOverlay {
public:
    explicit CTriggerOverlay(const CControlPanel& panel) : Panel(panel) {}
    void Paint(QPainter& painter, const CPanelFonts& fonts) override;

private:
    const CControlPanel& Panel;
};

}  // namespace tq
