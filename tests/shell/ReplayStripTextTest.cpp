// The status strip's words for a recording played in place of a board.
#include "shell/ReplayStripText.h"

#include <gtest/gtest.h>

namespace tq {
namespace {

// Runs one table of replay states through ReplayStripText against exact strings, then checks how
// ReplayClockText wraps at midnight.
TEST(ReplayStripText, SaysWhereTheReplayIsAndWhatChanged) {
    // 2026-12-18 12:04:31 on the recording's clock.
    const int64_t clock = 9848 * 86400LL + 12 * 3600 + 4 * 60 + 31;
    struct CCase {
        EReplayPhase Phase;
        double PositionS;
        bool Retuned;
        const char* Text;
    };
    // The percentage is cut, not rounded: 99.9 of 100 seconds still reads 99 %, so 100 % shows
    // only at the real end.
    const CCase cases[] = {
        {EReplayPhase::Playing, 35.0, false, "Replay: survey.qz  12:04:31 (35 %)"},
        {EReplayPhase::Waiting, 0.0, false, "Replay: survey.qz  12:04:31 (0 %)"},
        {EReplayPhase::Playing, 99.9, false, "Replay: survey.qz  12:04:31 (99 %)"},
        {EReplayPhase::Paused, 35.0, false, "Replay paused: survey.qz  12:04:31 (35 %)"},
        {EReplayPhase::Ended, 100.0, false, "Replay ended: survey.qz  12:04:31 (100 %)"},
        {EReplayPhase::Stopped, 50.0, false,
         "Replay stopped: survey.qz  12:04:31 (50 %): damaged at offset 397: a status record"},
        {EReplayPhase::Playing, 35.0, true,
         "a replay cannot retune - Replay: survey.qz  12:04:31 (35 %)"},
    };
    for (const CCase& c : cases) {
        CReplayStatus status;
        status.Phase = c.Phase;
        status.PositionS = c.PositionS;
        // With a duration of 100 seconds, each PositionS in the table reads directly as its
        // percentage.
        status.DurationS = 100.0;
        status.ClockS = clock;
        // Set for every case, though only the Stopped text may carry it.
        status.StopReason = "damaged at offset 397: a status record";
        EXPECT_EQ(ReplayStripText("survey.qz", status, c.Retuned), c.Text);
    }
    // Whole days drop out, and one second before zero wraps to the previous day's last second.
    EXPECT_EQ(ReplayClockText(-1), "23:59:59");
    EXPECT_EQ(ReplayClockText(86400 * 3 + 59), "00:00:59");
}

}  // namespace
}  // namespace tq
