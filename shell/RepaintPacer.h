// Paces the main view's repaints to the screen's refresh: a request within a
// frame interval of the last paint waits for the interval's end, and every
// request in that time becomes that one repaint. A replay or flood faster
// than the line thus never paints more often than the screen shows, and the
// latest segment is always painted, its bins in the fresh pens.
#pragma once

#include <chrono>
#include <optional>

namespace tq {

class CRepaintPacer {
public:
    using Clock = std::chrono::steady_clock;

    enum class EAction {
        PaintNow,    // invalidate the view at once
        PaintLater,  // arm the timer for Delay, then invalidate
        Pending,     // a repaint is already armed: nothing to do
    };
    struct CDecision {
        EAction Action;
        Clock::duration Delay{};
    };

    explicit CRepaintPacer(Clock::duration interval) : Interval(interval) {}

    CDecision Request(Clock::time_point now);
    // The armed timer ran out.
    void TimerFired() { Armed = false; }
    // A paint pass ran, whoever asked for it.
    void Painted(Clock::time_point now) { LastPaint = now; }

private:
    Clock::duration Interval;
    std::optional<Clock::time_point> LastPaint;
    bool Armed = false;
};

// About 60 repaints a second at most.
inline constexpr std::chrono::microseconds SCREEN_FRAME_INTERVAL{16667};

}  // namespace tq
