/*
 * Passes the runner's calls on to a replay source and copies the source's counts and played plan
 * into the board's own types.
 */
#include "sim/ReplayBoard.h"

#include <algorithm>

namespace tq::sim {

CReplayBoard::CReplayBoard(std::unique_ptr<CReplaySource> source) : Source(std::move(source)) {}

void CReplayBoard::Receive(const uint8_t* bytes, int n, double nowS) {
    // StatusNote and HaltReason are given no time, so they use the latest one kept here.
    NowS = nowS;
    Source->Receive(bytes, n, nowS);
    CopyCounts();
}

bool CReplayBoard::NextFrame(double nowS, std::vector<uint8_t>& out) {
    NowS = nowS;
    const bool produced = Source->NextFrame(nowS, out);
    if (produced) CopyCounts();
    return produced;
}

void CReplayBoard::CopyCounts() {
    const CReplayCounts& c = Source->Counts();
    Count.Frames = c.Frames;
    Count.Bytes = c.Bytes;
    Count.Segments = c.Segments;
    Count.Sweeps = c.Sweeps;
    Count.Points = c.Points;
    Count.Commands = c.Commands;
    Count.CommandsIgnored = c.CommandsIgnored;
    std::copy_n(c.CommandsByType, std::min(COUNTED_COMMAND_TYPES, REPLAY_COUNTED_TYPES),
                Count.CommandsByType);
    const CLogSweepPlan& played = Source->PlayedPlan();
    // A plan without bins does not replace the one shown, which starts as CSweepPlan's defaults.
    if (played.Bins != 0) {
        SweepPlan = {played.StartBin, played.Bins, played.Stride, played.Samples};
    }
}

}  // namespace tq::sim
