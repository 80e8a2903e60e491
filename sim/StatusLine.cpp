/*
 * Formats one line of status text from two snapshots of the board, taking totals from the newer
 * one and rates from the difference between the two.
 */
#include "sim/StatusLine.h"

#include <cstdio>

#include "sim/BoardEngine.h"

namespace tq::sim {

namespace {

const char* AcquisitionName(uint8_t mode) {
    switch (mode) {
        case ACQUISITION_NORMAL:
            return "sweeping";
        case ACQUISITION_TRIGGERED:
            return "triggered";
        default:
            return "idle";
    }
}

}  // namespace

std::string FormatStatusLine(const CBoardSnapshot& now, const CBoardSnapshot& before) {
    const double dt = now.UptimeS - before.UptimeS;
    // Snapshots with no time between them give rates of 0 instead of a division by zero. With 2 s
    // between them, 12 more sweeps print as 6.0 sweeps/s.
    const double scale = dt > 0.0 ? 1.0 / dt : 0.0;
    const CSweepPlan& plan = now.Plan;
    const double startMHz = plan.PointMHz(0);
    // This is one stride past the last point. The default plan shows 2400.00-2420.00 MHz, while
    // its 400th point lies at 2419.95.
    const double stopMHz = plan.PointMHz(plan.Points);
    const CBoardCounters& c = now.Counters;
    char line[400];
    std::snprintf(
        line, sizeof line,
        "[%6.0f s] %u bit/s%s | %s | %.2f-%.2f MHz, %u pts, stride %u, RBW %.0f kHz, ref %d dBm "
        "| %.1f sweeps/s, %.0f B/s | commands %llu, ignored %llu | faults: %llu bad check, "
        "%llu junk bytes, %llu replies dropped",
        now.UptimeS, static_cast<unsigned>(now.LineRate), now.Hearing ? "" : " (not understood)",
        AcquisitionName(now.AcqMode), startMHz, stopMHz, plan.Points,
        static_cast<unsigned>(plan.Stride), RbwKHzForSamples(plan.Samples), now.RefLevel,
        static_cast<double>(c.Sweeps - before.Counters.Sweeps) * scale,
        static_cast<double>(now.BytesWritten - before.BytesWritten) * scale,
        static_cast<unsigned long long>(c.Commands),
        static_cast<unsigned long long>(c.CommandsIgnored),
        static_cast<unsigned long long>(c.SpoiledFrames),
        static_cast<unsigned long long>(c.JunkBytes),
        static_cast<unsigned long long>(c.DroppedReplies));
    // The note is joined as a string, outside the fixed buffer, so its length is not limited by
    // it.
    return now.Note.empty() ? std::string(line) : std::string(line) + " | " + now.Note;
}

}  // namespace tq::sim
