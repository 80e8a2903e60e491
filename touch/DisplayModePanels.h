// The trigger panel, the spectrogram, persistence and histogram panels and
// their help pages, installed into the control panel; and the three views
// they adjust, plugged into the paint pass.
#pragma once

#include <memory>

namespace tq {

class CControlPanel;
class CMainViewPainter;
struct CModeViews;

// Creates the three views and installs the panels; the panels keep the views
// alive, and the caller may keep the returned pointer to reach them.
std::shared_ptr<CModeViews> InstallDisplayModePanels(CControlPanel& panel);

// The same, with the views drawn by `painter` in their display modes.
void InstallDisplayModes(CControlPanel& panel, CMainViewPainter& painter);

}  // namespace tq
