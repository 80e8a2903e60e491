// The traces panel: for each of the three traces a LIVE, PEAK, FREEZE and
// BLANK button. One trace at most is live and one at most holds peaks; the
// modes are saved at every tap, and the button of each trace's mode framed.
#pragma once

#include <cstdint>

#include "engine/AnalyzerState.h"
#include "touch/PanelHandler.h"
#include "touch/PanelOverlay.h"

namespace tq {

class CControlPanel;

constexpr int TRACES_SHOWN = 3;
// The mode each column of buttons sets: LIVE, PEAK, FREEZE, BLANK.
constexpr int16_t TRACE_BUTTON_MODES[] = {TRACE_LIVE, TRACE_PEAK_HOLD, TRACE_FREEZE, TRACE_BLANK};
constexpr int TRACE_SETTINGS_GROUP = 400;

class CTracesHandler : public IPanelHandler {
public:
    explicit CTracesHandler(CControlPanel& panel) : Panel(panel) {}
    void Tap(int x, int y) override;

private:
    void Press(int trace, int16_t mode);
    CControlPanel& Panel;
};

class CTracesOverlay : public IPanelOverlay {
public:
    explicit CTracesOverlay(const CControlPanel& panel) : Panel(panel) {}
    void Paint(QPainter& painter, const CPanelFonts& fonts) override;

private:
    const CControlPanel& Panel;
};

}  // namespace tq
