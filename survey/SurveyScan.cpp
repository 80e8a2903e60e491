#include "survey/SurveyScan.h"

#include <algorithm>
#include <cmath>

#include "persistence/LogSweeps.h"

namespace tq {

void CSurveyScan::AddSweep(const CLogSweep& sweep, double recordedS) {
    const CLogSweepPlan& p = sweep.Plan;
    auto plan = std::find_if(Plans.begin(), Plans.end(), [&p](const CSurveyPlan& known) {
        return known.StartBin == p.StartBin && known.Bins == p.Bins && known.Stride == p.Stride;
    });
    if (plan == Plans.end() && Plans.size() < SURVEY_MAX_PLANS) {
        Plans.push_back({p.StartBin, p.Bins, p.Stride, 0, recordedS, recordedS});
        plan = Plans.end() - 1;
    }
    if (plan != Plans.end()) {
        ++plan->Sweeps;
        plan->LastS = recordedS;
    }
    const CSurveyPointRange range =
        SurveyPointsWithin(p.StartBin, p.Stride, p.Bins, WindowLow, WindowHigh);
    if (range.Empty()) return;
    for (uint32_t i = range.First; i < range.End; ++i) Levels.Add(sweep.Levels[i]);
    const double low = SurveyPointMHz(p.StartBin, p.Stride, range.First);
    const double high = SurveyPointMHz(p.StartBin, p.Stride, range.End - 1);
    LowMHz = Sweeps == 0 ? low : std::min(LowMHz, low);
    HighMHz = Sweeps == 0 ? high : std::max(HighMHz, high);
    if (Sweeps == 0) {
        FirstS = recordedS;
    } else if (recordedS - LastS > SURVEY_GAP_S) {
        Gaps.push_back({LastS, recordedS});
    }
    LastS = recordedS;
    ++Sweeps;
}

CSurveyPointRange SurveyPointsWithin(uint32_t startBin, uint16_t stride, uint32_t bins,
                                     double lowMHz, double highMHz) {
    const double first = std::ceil((lowMHz / SURVEY_BIN_MHZ - startBin) / stride - 1e-9);
    const double last = std::floor((highMHz / SURVEY_BIN_MHZ - startBin) / stride + 1e-9);
    const double from = std::max(first, 0.0);
    const double to = std::min(last + 1.0, static_cast<double>(bins));
    if (!(to > from)) return {0, 0};
    return {static_cast<uint32_t>(from), static_cast<uint32_t>(to)};
}

}  // namespace tq
