// The factory settings: the 2.4 GHz starting plan, reference level -40 dBm,
// no averaging or smoothing, trace 1 live, markers and channel outlines off.
#pragma once

namespace tq {

class CAnalyzerState;

// Sends the sweep request and the reference level; saves nothing.
void ApplyFactoryDefaults(CAnalyzerState& state);

}  // namespace tq
