#include "shell/RedrawRequests.h"

#include "engine/AnalyzerState.h"
#include "touch/TapRouter.h"

namespace tq {

void RequestFullRedraw(CAnalyzerState&) {}

void ApplyTapRedraw(CAnalyzerState& state, ERedraw redraw) {
    if (redraw == ERedraw::Full) RequestFullRedraw(state);
}

}  // namespace tq
