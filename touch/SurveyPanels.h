// Gives the control panel the handlers and overlays of the panels reached
// from the second menu page: the four presets, channel shadowing, the time
// marker, and the Interference ID pages with their help panel.
#pragma once

namespace tq {

class CControlPanel;

void InstallSurveyPanels(CControlPanel& panel);

}  // namespace tq
