/*
 * Gives the control panel the handlers of the preset, channel shadowing, time marker and
 * Interference ID panels, and overlays for channel shadowing and the time marker. The objects are
 * handed over as unique_ptr and each is built with a reference to the panel.
 */
#include "touch/SurveyPanels.h"

#include <memory>

#include "resources/PresetLayout.h"
#include "touch/ChannelShadowingPanel.h"
#include "touch/ControlPanel.h"
#include "touch/InterferencePages.h"
#include "touch/PresetPanel.h"
#include "touch/TimeMarkerPanel.h"

namespace tq {

void InstallSurveyPanels(CControlPanel& panel) {
    // One class serves all four preset panels; only the table differs. The handler keeps a
    // reference to its table, not a copy, so the table must outlive it.
    panel.InstallHandler(PANEL_PRESET_900, std::make_unique<CPresetHandler>(panel, PRESET_900));
    panel.InstallHandler(PANEL_PRESET_2400, std::make_unique<CPresetHandler>(panel, PRESET_2400));
    panel.InstallHandler(PANEL_PRESET_4900, std::make_unique<CPresetHandler>(panel, PRESET_4900));
    panel.InstallHandler(PANEL_PRESET_5000, std::make_unique<CPresetHandler>(panel, PRESET_5000));
    panel.InstallHandler(PANEL_CHANNEL_SHADOWING,
                         std::make_unique<CChannelShadowingHandler>(panel));
    panel.InstallOverlay(PANEL_CHANNEL_SHADOWING,
                         std::make_unique<CChannelShadowingOverlay>(panel));
    panel.InstallHandler(PANEL_TIME_MARKER, std::make_unique<CTimeMarkerHandler>(panel));
    panel.InstallOverlay(PANEL_TIME_MARKER, std::make_unique<CTimeMarkerOverlay>(panel));
    // The pages and their help panel have separate ids and so need separate handlers; neither gets
    // an overlay here.
    panel.InstallHandler(PANEL_INTID_PAGES, std::make_unique<CInterferencePagesHandler>(panel));
    panel.InstallHandler(PANEL_INTID_HELP, std::make_unique<CInterferenceHelpHandler>(panel));
}

}  // namespace tq
