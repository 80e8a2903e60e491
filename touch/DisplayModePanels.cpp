/*
 * Creates one shared set of mode views and registers the handlers and overlays of the trigger,
 * spectrogram, persistence and histogram panels, with their help pages. The spectrogram and
 * histogram panels give the same views to handler and overlay, so both work on one set of
 * settings. The trigger and persistence panels get just the control panel.
 */
#include "touch/DisplayModePanels.h"

#include "display/ModeViews.h"
#include "touch/ControlPanel.h"
#include "touch/HelpPagePanel.h"
#include "touch/HistogramPanel.h"
#include "touch/PersistencePanel.h"
#include "touch/TriggerEntry.h"
#include "touch/TriggerPanel.h"
#include "touch/WaterfallPanel.h"

namespace tq {

namespace {

// Back requests for the help pages; OpenPanel ignores a code that its request table lacks.
constexpr int SPECTROGRAM_PANEL_REQUEST = 101;
constexpr int PERSISTENCE_PANEL_REQUEST = 102;
constexpr int HISTOGRAM_PANEL_REQUEST = 103;

}  // namespace

std::shared_ptr<CModeViews> InstallDisplayModePanels(CControlPanel& panel) {
    auto views = std::make_shared<CModeViews>();
    panel.InstallHandler(PANEL_TRIGGER, std::make_unique<CTriggerHandler>(panel));
    panel.InstallOverlay(PANEL_TRIGGER, std::make_unique<CTriggerOverlay>(panel));
    panel.InstallHandler(
        PANEL_TRIGGER_HELP1,
        std::make_unique<CHelpPageHandler>(panel, TRIGGER_PANEL_REQUEST, TRIGGER_HELP2_REQUEST));
    // Without a next request the next button is dead here, and back leads to the first help page,
    // not to the trigger panel.
    panel.InstallHandler(PANEL_TRIGGER_HELP2,
                         std::make_unique<CHelpPageHandler>(panel, TRIGGER_HELP1_REQUEST));

    panel.InstallHandler(PANEL_SPECTROGRAM, std::make_unique<CSpectrogramHandler>(panel, views));
    panel.InstallOverlay(PANEL_SPECTROGRAM, std::make_unique<CSpectrogramOverlay>(views));
    panel.InstallHandler(PANEL_SPECTROGRAM_HELP,
                         std::make_unique<CHelpPageHandler>(panel, SPECTROGRAM_PANEL_REQUEST));

    panel.InstallHandler(PANEL_PERSISTENCE, std::make_unique<CPersistenceHandler>(panel));
    panel.InstallOverlay(PANEL_PERSISTENCE, std::make_unique<CPersistenceOverlay>(panel));
    panel.InstallHandler(PANEL_PERSISTENCE_HELP,
                         std::make_unique<CHelpPageHandler>(panel, PERSISTENCE_PANEL_REQUEST));

    panel.InstallHandler(PANEL_HISTOGRAM, std::make_unique<CHistogramHandler>(panel, views));
    panel.InstallOverlay(PANEL_HISTOGRAM, std::make_unique<CHistogramOverlay>(views));
    panel.InstallHandler(PANEL_HISTOGRAM_HELP,
                         std::make_unique<CHelpPageHandler>(panel, HISTOGRAM_PANEL_REQUEST));
    return views;
}

void InstallDisplayModes(CControlPanel& panel, CMainViewPainter& painter) {
    // The pointer returned here is dropped, but the spectrogram and histogram panels hold copies
    // of it, so the views outlive this call.
    InstallDisplayModePanels(panel)->PlugInto(painter);
}

}  // namespace tq
