// The main view's one-shot repaint requests, as the shell makes them.
#pragma once

namespace tq {

class CAnalyzerState;
enum class ERedraw;

void RequestFullRedraw(CAnalyzerState& state);
// Applies what a routed tap asked for.
void ApplyTapRedraw(CAnalyzerState& state, ERedraw redraw);

}  // namespace tq
