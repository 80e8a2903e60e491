// Gives the control panel the handlers and overlays of the measurement
// panels: resolution bandwidth, reference level, screen averaging, video
// smoothing, traces, marker and the two zoom help panels.
#pragma once

namespace tq {

class CControlPanel;

void InstallMeasurementPanels(CControlPanel& panel);

}  // namespace tq
