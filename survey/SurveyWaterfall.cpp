#include "survey/SurveyWaterfall.h"

#include <algorithm>
#include <cmath>

#include "persistence/LogSweeps.h"
#include "survey/SurveyLevels.h"
#include "survey/SurveyScan.h"

namespace tq {

namespace {

constexpr double NO_SWEEP = -std::numeric_limits<double>::infinity();

}  // namespace

CSurveyWaterfall::CSurveyWaterfall(const CSurveyFrame& frame)
    : Shape(frame),
      Cells(static_cast<size_t>(frame.Rows) * frame.Columns, NONE),
      RowLastS(frame.Rows, NO_SWEEP),
      Max(frame.Columns, NONE),
      PowerSum(frame.Columns, 0.0),
      PowerCount(frame.Columns, 0) {}

int CSurveyWaterfall::RowOf(double recordedS) const {
    const double span = Shape.LastS - Shape.FirstS;
    if (!(span > 0.0)) return 0;
    const int row = static_cast<int>(std::floor((recordedS - Shape.FirstS) / span * Shape.Rows));
    // The last sweep belongs in the last row, not below it.
    return row == Shape.Rows && recordedS <= Shape.LastS ? Shape.Rows - 1 : row;
}

int CSurveyWaterfall::ColumnOf(double mhz) const {
    return static_cast<int>(
        std::floor((mhz - Shape.LowMHz) / (Shape.HighMHz - Shape.LowMHz) * Shape.Columns + 1e-9));
}

void CSurveyWaterfall::AddSweep(const CLogSweep& sweep, double recordedS) {
    const int row = RowOf(recordedS);
    if (row < 0 || row >= Shape.Rows) return;
    const CLogSweepPlan& p = sweep.Plan;
    const double step = p.Stride * SURVEY_BIN_MHZ;
    int16_t* cells = &Cells[static_cast<size_t>(row) * Shape.Columns];
    bool any = false;
    for (uint32_t i = 0; i < sweep.Levels.size(); ++i) {
        // The point covers its frequency up to the next point's.
        const double mhz = SurveyPointMHz(p.StartBin, p.Stride, i);
        const int first = std::max(ColumnOf(mhz), 0);
        const int end = std::min(std::max(ColumnOf(mhz + step), ColumnOf(mhz) + 1), Shape.Columns);
        if (first >= end) continue;
        const int16_t v = sweep.Levels[i];
        const double mw = SurveyMilliwatts(v);
        for (int c = first; c < end; ++c) {
            cells[c] = std::max(cells[c], v);
            Max[c] = std::max(Max[c], v);
            PowerSum[c] += mw;
            ++PowerCount[c];
        }
        any = true;
    }
    if (any) RowLastS[row] = std::max(RowLastS[row], recordedS);
}

void CSurveyWaterfall::Finish() {
    const double rowS = (Shape.LastS - Shape.FirstS) / Shape.Rows;
    double lastS = NO_SWEEP;
    for (int row = 0; row < Shape.Rows; ++row) {
        if (RowLastS[row] != NO_SWEEP) {
            lastS = RowLastS[row];
            continue;
        }
        const double rowStart = Shape.FirstS + row * rowS;
        if (row == 0 || lastS == NO_SWEEP || rowStart - lastS > SURVEY_GAP_S) continue;
        std::copy_n(&Cells[static_cast<size_t>(row - 1) * Shape.Columns], Shape.Columns,
                    &Cells[static_cast<size_t>(row) * Shape.Columns]);
    }
}

double CSurveyWaterfall::AverageDbm(int column) const {
    if (PowerCount[column] == 0) return SurveyDbm(NONE);
    return SurveyDbmOfMilliwatts(PowerSum[column] / PowerCount[column]);
}

}  // namespace tq
