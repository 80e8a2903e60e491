/*
 * Maps the tapped button to a bandwidth and requests a new sweep with it; centre and span are left
 * as they were set.
 */
#include "touch/RbwPanel.h"

#include <iterator>

#include "engine/Tuning.h"
#include "resources/PanelLayout.h"
#include "touch/ControlPanel.h"

namespace tq {

// One index serves both arrays, so a button without a bandwidth must not compile.
static_assert(std::size(RBW_BUTTONS) == std::size(RBW_BUTTON_KHZ));

void CRbwHandler::Tap(int x, int y) {
    for (size_t i = 0; i < std::size(RBW_BUTTONS); ++i) {
        if (!RBW_BUTTONS[i].Contains(x, y)) continue;
        CAnalyzerState& state = Panel.State;
        state.SetRbwKHz = RBW_BUTTON_KHZ[i];
        // A bandwidth change keeps the plan's preset flags.
        SendSweepRequest(state, false);
        Panel.ClickCue();
        return;
    }
}

}  // namespace tq
