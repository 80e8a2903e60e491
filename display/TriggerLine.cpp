/*
 * Picks the trigger text from the trigger state, noting when the count of triggered segments last
 * changed to hold the triggered text.
 */
#include "display/TriggerLine.h"

#include "engine/AnalyzerState.h"
#include "engine/TriggerStates.h"

namespace tq {

const char* CTriggerLine::Text(const CAnalyzerState& state) {
    const Clock::time_point now = Now();
    // Any difference counts as a new segment, so a count that restarts lower is noticed too.
    if (state.TriggeredSegments != SegmentsSeen) {
        SegmentsSeen = state.TriggeredSegments;
        LastTriggered = now;
    }
    switch (state.TriggerState) {
        case TRIGGER_SWEEPING:
            return TRIGGER_TRIGGERED_TEXT;
        case TRIGGER_ARMED:
            // Armed again 300 ms after the last segment still reads as triggered; from 500 ms on
            // it reads as waiting.
            if (LastTriggered && now - *LastTriggered < TRIGGERED_HOLD) {
                return TRIGGER_TRIGGERED_TEXT;
            }
            return TRIGGER_WAITING_TEXT;
        default:
            // A measurement started later begins waiting, whatever came before.
            LastTriggered.reset();
            return nullptr;
    }
}

}  // namespace tq
