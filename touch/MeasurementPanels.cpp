/*
 * Gives the control panel a tap handler for each of six panels and, for five of them, an overlay
 * that draws over the bitmap. Each object is built with a reference to the panel and handed over
 * as a unique_ptr, so nothing is kept here. A handler and its overlay get no pointer to each
 * other; what they share they reach through the panel.
 */
#include "touch/MeasurementPanels.h"

#include <memory>

#include "touch/ControlPanel.h"
#include "touch/MarkerPanel.h"
#include "touch/RbwPanel.h"
#include "touch/RefLevelPanel.h"
#include "touch/ScreenAvgPanel.h"
#include "touch/TracesPanel.h"
#include "touch/VideoSmoothingPanel.h"

namespace tq {

void InstallMeasurementPanels(CControlPanel& panel) {
    panel.InstallHandler(PANEL_REF_LEVEL, std::make_unique<CRefLevelHandler>(panel));
    panel.InstallOverlay(PANEL_REF_LEVEL, std::make_unique<CRefLevelOverlay>(panel));
    // The one panel here without an overlay, so its handler stands alone.
    panel.InstallHandler(PANEL_RBW, std::make_unique<CRbwHandler>(panel));
    panel.InstallHandler(PANEL_SCREEN_AVG, std::make_unique<CScreenAvgHandler>(panel));
    panel.InstallOverlay(PANEL_SCREEN_AVG, std::make_unique<CScreenAvgOverlay>(panel));
    panel.InstallHandler(PANEL_VIDEO_SMOOTHING, std::make_unique<CVideoSmoothingHandler>(panel));
    panel.InstallOverlay(PANEL_VIDEO_SMOOTHING, std::make_unique<CVideoSmoothingOverlay>(panel));
    panel.InstallHandler(PANEL_TRACES, std::make_unique<CTracesHandler>(panel));
    panel.InstallOverlay(PANEL_TRACES, std::make_unique<CTracesOverlay>(panel));
    panel.InstallHandler(PANEL_MARKER, std::make_unique<CMarkerHandler>(panel));
    panel.InstallOverlay(PANEL_MARKER, std::make_unique<CMarkerOverlay>(panel));
}

}  // namespace tq
