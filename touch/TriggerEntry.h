// Opening the trigger panel from the menu: back to the spectrum, the normal
// trigger state (nothing is sent), and the trigger level pulled into the
// 20 dB below the reference level that the panel can set.
#pragma once

#include "engine/SettingRanges.h"

namespace tq {

class CControlPanel;

constexpr int TRIGGER_PANEL_REQUEST = 9;

void EnterTriggerPanel(CControlPanel& panel);

}  // namespace tq
