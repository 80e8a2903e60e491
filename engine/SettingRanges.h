// The ranges the operator's controls keep the settings in. The settings store
// loads nothing outside them: such a value can only come from a damaged store.
#pragma once

namespace tq {

// Reference level panel: 10 dB steps between -70 and -20 dBm.
constexpr int REF_LEVEL_STEP_DB = 10;
constexpr int REF_LEVEL_MAX_DBM = -20;
constexpr int REF_LEVEL_MIN_DBM = -70;

// The trigger level stays within this far below the reference level.
constexpr int TRIGGER_LEVEL_RANGE_DB = 20;

// Screen averaging depth: 0 would divide by zero, and a deeper history would
// grow without bound.
constexpr int SCREEN_AVG_MIN = 1;
constexpr int SCREEN_AVG_MAX = 100;

// Video smoothing width in bins: odd from 3 to 21 by the panel, even from the
// factory value 100 down to 2.
constexpr int VIDEO_SMOOTH_MIN = 2;
constexpr int VIDEO_SMOOTH_MAX = 100;

// The marker follows one of the three display traces.
constexpr int MARKER_TRACE_MIN = 1;
constexpr int MARKER_TRACE_MAX = 3;

// Channel shadowing: 0 off, 1 the FCC/IC plan, 2 the ETSI plan.
constexpr int VIEW_CHANNELS_MAX = 2;

}  // namespace tq
