// The control-panel controller: which panel the top of the main view shows,
// the keypad's entry state, and the routing of taps and paints to the
// panel's own handler. Panels without a handler are inert.
#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <string>

#include "engine/AnalyzerState.h"
#include "touch/PanelHandler.h"
#include "touch/PanelIds.h"
#include "touch/PanelOverlay.h"

class QPainter;

namespace tq {

class ISoundSink;

class CControlPanel {
public:
    CControlPanel(CAnalyzerState& state, ISoundSink& sound);
    virtual ~CControlPanel();
    CControlPanel(const CControlPanel&) = delete;
    CControlPanel& operator=(const CControlPanel&) = delete;

    // Maps a request code to a panel (and the keypad's target); a code not in
    // the table changes nothing. The caller sets the title and the redraw.
    void OpenPanel(int request);
    void SetPanelTitle(const std::string& title) { PanelTitle = title; }
    // What CLOSE of the full-view pages does: the centre keypad comes back as
    // it was left; only its title changes.
    void ReturnToKeypad();
    void RoutePanelTap(int x, int y);
    // The current panel's bitmap, then its numbers and highlights.
    void PaintPanel(QPainter& painter);
    void ClickCue();

    // Gives panel `id` its tap handler or its overlay, replacing any earlier one.
    void InstallHandler(int16_t id, std::unique_ptr<IPanelHandler> handler);
    void InstallOverlay(int16_t id, std::unique_ptr<IPanelOverlay> overlay);

    int16_t GetViewChannels() const { return Switches.GetViewChannels(); }
    void SetViewChannels(int16_t plan) { Switches.SetViewChannels(plan); }
    bool GetTimeMarkerShow() const { return Switches.TimeMarkerShow != 0; }
    int16_t GetCurrentPanel() const { return CurrentPanel; }

    CAnalyzerState& State;
    ISoundSink& Sound;

    bool AssistPageMode = false;
    // TimeMarkerShow and ViewChannels live in the state, where the settings
    // code reads and writes them.
    CPanelSwitches& Switches;
    int16_t TraceMode[3] = {8, 0, 0};
    std::string PanelTitle = "Center Freq.";
    char UnitText[32] = "MHz";
    char EntryText[32] = {};
    int16_t UnitIndex = 1;  // 0 kHz, 1 MHz, 2 GHz
    uint8_t KeypadTarget = KEYPAD_CENTRE;
    bool ValueShown = true;
    double EntryValue = 2410.0;
    int16_t CurrentPanel = PANEL_KEYPAD;
    int16_t AssistPage = 1;

private:
    std::map<int16_t, std::unique_ptr<IPanelHandler>> Handlers;
    std::map<int16_t, std::unique_ptr<IPanelOverlay>> Overlays;
};

}  // namespace tq
