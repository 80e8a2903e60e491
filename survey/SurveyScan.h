// What a survey's sweeps hold, gathered sweep by sweep: the plans used, the
// frequencies and times covered, the gaps (no sweep for over 2 s of the
// recording's own clock: a disconnect), the time marks and a histogram of
// every level. Times are the recording's seconds (CLogTimeline::RecordedAt),
// which steps of the clock do not disturb.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

#include "survey/SurveyLevels.h"

namespace tq {

struct CLogSweep;

constexpr double SURVEY_GAP_S = 2.0;
constexpr double SURVEY_BIN_MHZ = 0.05;
// Plans listed; a damaged log could otherwise make one of every sweep.
constexpr size_t SURVEY_MAX_PLANS = 256;

// The frequency of a sweep's point.
constexpr double SurveyPointMHz(uint32_t startBin, uint16_t stride, uint32_t point) {
    return (startBin + static_cast<double>(stride) * point) * SURVEY_BIN_MHZ;
}

// The points of a sweep from lowMHz to highMHz, both included.
struct CSurveyPointRange {
    uint32_t First, End;
    bool Empty() const { return End <= First; }
};
CSurveyPointRange SurveyPointsWithin(uint32_t startBin, uint16_t stride, uint32_t bins,
                                     double lowMHz, double highMHz);

struct CSurveyPlan {
    uint32_t StartBin = 0;
    uint32_t Bins = 0;
    uint16_t Stride = 0;
    uint64_t Sweeps = 0;
    double FirstS = 0.0, LastS = 0.0;
    double LowMHz() const { return SurveyPointMHz(StartBin, Stride, 0); }
    double HighMHz() const { return SurveyPointMHz(StartBin, Stride, Bins - 1); }
};

struct CSurveyGap {
    double FromS, ToS;  // the sweeps either side
};

struct CSurveyMark {
    double AtS;
    uint32_t Number;
};

class CSurveyScan {
public:
    // Only points from lowMHz to highMHz count (all by default).
    CSurveyScan(double lowMHz = 0.0, double highMHz = 1e9)
        : WindowLow(lowMHz), WindowHigh(highMHz) {}

    void AddSweep(const CLogSweep& sweep, double recordedS);
    void AddTimeMark(double recordedS, uint32_t number) { Marks.push_back({recordedS, number}); }

    uint64_t Sweeps = 0;
    double FirstS = 0.0, LastS = 0.0;
    double LowMHz = 0.0, HighMHz = 0.0;  // of the points that counted
    std::vector<CSurveyPlan> Plans;      // in the order first used, SURVEY_MAX_PLANS at most
    std::vector<CSurveyGap> Gaps;
    std::vector<CSurveyMark> Marks;
    CLevelHistogram Levels;

private:
    double WindowLow, WindowHigh;
};

}  // namespace tq
