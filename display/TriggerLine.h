// The trigger line of the spectrum overlays: "Waiting for Trigger..." while
// a triggered measurement is armed, "-- Triggered --" while a triggered
// sweep comes in. Short triggered sweeps end every few segments, so the
// triggered text is held for TRIGGERED_HOLD after the last triggered segment
// rather than flicker with the waiting text from segment to segment.
#pragma once

#include <chrono>
#include <cstdint>
#include <functional>
#include <optional>

namespace tq {

class CAnalyzerState;

constexpr const char* TRIGGER_WAITING_TEXT = "Waiting for Trigger...";
constexpr const char* TRIGGER_TRIGGERED_TEXT = "-- Triggered --";
constexpr std::chrono::milliseconds TRIGGERED_HOLD{500};

class CTriggerLine {
public:
    using Clock = std::chrono::steady_clock;

    explicit CTriggerLine(std::function<Clock::time_point()> now = Clock::now)
        : Now(std::move(now)) {}

    // The text for this pass; null when the state shows none. Called once per
    // paint pass: it notes the triggered segments that came since the last.
    const char* Text(const CAnalyzerState& state);

private:
    std::function<Clock::time_point()> Now;
    uint32_t SegmentsSeen = 0;
    std::optional<Clock::time_point> LastTriggered;
};

}  // namespace tq
