// The board's runner playing a recording: the replay source of link/ as the
// thing the runner drives on the pseudo-terminal, its counts and plan shown
// the way the simulated board shows its own.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "link/ReplaySource.h"
#include "sim/BoardSource.h"

namespace tq::sim {

class CReplayBoard : public IBoardSource {
public:
    explicit CReplayBoard(std::unique_ptr<CReplaySource> source);

    // The recording sets the pace, not the line rate.
    void SetLineRate(int) override {}
    void Receive(const uint8_t* bytes, int n, double nowS) override;
    bool NextFrame(double nowS, std::vector<uint8_t>& out) override;

    const CBoardCounters& Counters() const override { return Count; }
    const CSweepPlan& Plan() const override { return SweepPlan; }
    int16_t RefLevel() const override { return Source->PlayedPlan().RefLvl; }
    uint8_t AcqMode() const override { return Source->AcqMode(); }
    bool Hearing() const override { return true; }
    std::string StatusNote() const override { return Source->StatusNote(NowS); }
    std::string HaltReason() const override { return Source->Status(NowS).StopReason; }

    const CReplaySource& Replay() const { return *Source; }

private:
    void CopyCounts();

    std::unique_ptr<CReplaySource> Source;
    CBoardCounters Count;
    CSweepPlan SweepPlan;
    double NowS = 0.0;
};

}  // namespace tq::sim
