// A minute of a small survey built byte by byte, with every time known:
// 2400 to 2425 MHz in 500 points of 50 kHz, ten sweeps a second, a status
// record after each second. The air holds a -90 dBm floor, a -40 dBm carrier
// at 2405 MHz, and one burst of -30 dBm over 2401.00-2401.95 MHz in the first
// sweep of second 30; time mark 3 starts second 20; no sweeps in seconds 40
// to 44 (a disconnect); the clock steps an hour forward at second 50.
#pragma once

#include <vector>

#include "support/LogBuilder.h"

namespace tq::test {

struct CSurveyLog {
    static constexpr int SECONDS = 60;
    static constexpr int PER_SECOND = 10;
    static constexpr int POINTS = 500;
    static constexpr int CARRIER_POINT = 100;
    static constexpr int BURST_FIRST = 20, BURST_END = 40;
    static constexpr int BURST_SECOND = 30;
    static constexpr int MARK_SECOND = 20;
    static constexpr int GAP_FIRST = 40, GAP_END = 45;
    static constexpr int STEP_SECOND = 50;
    static constexpr int SWEEPS = (SECONDS - (GAP_END - GAP_FIRST)) * PER_SECOND;
    static constexpr int SWEEP_BYTES = 3 + 21 + 2 * POINTS + 1;

    static CStampBytes Stamp(int second) {
        const int hour = 12 + (second >= STEP_SECOND ? 1 : 0);
        return {12,
                18,
                26,
                static_cast<uint8_t>(hour),
                static_cast<uint8_t>(second / 60),
                static_cast<uint8_t>(second % 60)};
    }

    static CLogBuilder Build() {
        CLogBuilder log(Stamp(0));
        std::vector<int16_t> levels(POINTS);
        for (int s = 0; s < SECONDS; ++s) {
            if (s == MARK_SECOND) log.TimeMark(3);
            for (int j = 0; j < PER_SECOND && (s < GAP_FIRST || s >= GAP_END); ++j) {
                std::fill(levels.begin(), levels.end(), static_cast<int16_t>(-90 * 16));
                levels[CARRIER_POINT] = -40 * 16;
                if (s == BURST_SECOND && j == 0) {
                    std::fill(levels.begin() + BURST_FIRST, levels.begin() + BURST_END,
                              static_cast<int16_t>(-30 * 16));
                }
                log.Segment(48000, POINTS, 1, 1600, 48000, levels);
            }
            log.Status(Stamp(s + 1));
        }
        log.End();
        return log;
    }

    // The recording's seconds of sweep j of second s, from the layout: the
    // time runs evenly over the bytes from one stamp to the next.
    static double SweepS(int s, int j) {
        if (s == 0) return (397.0 + SWEEP_BYTES * j) / (397.0 + SWEEP_BYTES * PER_SECOND);
        const double before = 19.0 + (s == MARK_SECOND ? 135.0 : 0.0);
        return s + (before + SWEEP_BYTES * j) / (before + SWEEP_BYTES * PER_SECOND);
    }
    static double MarkS() { return MARK_SECOND + 19.0 / (19.0 + 135.0 + SWEEP_BYTES * PER_SECOND); }
    static double FirstS() { return SweepS(0, 0); }
    static double LastS() { return SweepS(SECONDS - 1, PER_SECOND - 1); }
};

}  // namespace tq::test
