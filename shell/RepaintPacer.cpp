/*
 * Decides from the last paint's time whether a repaint runs now, waits or joins one already armed.
 */
#include "shell/RepaintPacer.h"

namespace tq {

CRepaintPacer::CDecision CRepaintPacer::Request(Clock::time_point now) {
    if (Armed) return {EAction::Pending};
    if (!LastPaint || now - *LastPaint >= Interval) return {EAction::PaintNow};
    Armed = true;
    // Painted at 0 and asked at 5000 us with an interval of 16667 us, the Delay is 11667 us.
    return {EAction::PaintLater, *LastPaint + Interval - now};
}

}  // namespace tq
