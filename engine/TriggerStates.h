// The values TriggerState takes. Bit 0 marks a triggered measurement: while
// it is set the display-mode commands are refused and the trigger panel
// answers only STOP and info.
#pragma once

#include <cstdint>

namespace tq {

constexpr int16_t TRIGGER_ARMED = 1;      // GO sent, or a triggered sweep completed
constexpr int16_t TRIGGER_NORMAL = 16;    // STOP sent, or the trigger panel opened
constexpr int16_t TRIGGER_SWEEPING = 17;  // a triggered sweep in progress

constexpr bool TriggeredMeasurement(int16_t state) { return (state & 1) != 0; }

}  // namespace tq
