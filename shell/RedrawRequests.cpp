/*
 * Turns redraw requests into flags on the shared state; nothing is painted here.
 */
#include "shell/RedrawRequests.h"

#include "engine/AnalyzerState.h"
#include "touch/TapRouter.h"

namespace tq {

void RequestFullRedraw(CAnalyzerState& state) { state.RedrawFlags.RequestFullRedraw(); }

void ApplyTapRedraw(CAnalyzerState& state, ERedraw redraw) {
    switch (redraw) {
        case ERedraw::Full:
            state.RedrawFlags.RequestFullRedraw();
            break;
        // Sets two flags and leaves the others as they are, so an earlier, wider request still
        // stands.
        case ERedraw::PanelAndStatus:
            state.RedrawFlags.Panel = true;
            state.RedrawFlags.StatusLine = true;
            break;
        case ERedraw::None:
            break;
    }
}

}  // namespace tq
