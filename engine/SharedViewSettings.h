// Operator settings owned by the display and touch objects that core code
// (the settings groups, the log stamps) must read and write. The analyzer
// state holds one of each; the spectrum plot and the control panel keep a
// reference to them instead of fields of their own, so core never sees Qt.
#pragma once

#include <cstdint>

namespace tq {

// The spectrum plot's markers.
struct CPlotMarkers {
    uint8_t MarkerOn = 0;
    uint8_t DeltaOn = 0;
    int16_t MarkerTrace = 1;
    uint16_t MarkerBin = 200;
    uint16_t DeltaBin = 200;
    uint16_t PeakBin = 200;
};

// The control panel's switches.
struct CPanelSwitches {
    uint8_t TimeMarkerShow = 0;
    int16_t GetViewChannels() const { return ViewChannels; }
    void SetViewChannels(int16_t plan) { ViewChannels = plan; }

private:
    int16_t ViewChannels = 0;  // 0 off, 1 FCC/IC plan, other positive values the ETSI plan
};

}  // namespace tq
