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
    if (!(SpansFor.StartBin == p.StartBin && SpansFor.Bins == p.Bins &&
          SpansFor.Stride == p.Stride)) {
        PlanSpans(p);
    }
    int16_t* cells = &Cells[static_cast<size_t>(row) * Shape.Columns];
    const double* milliwatts = SurveyMilliwattsTable();
    bool any = false;
    for (uint32_t i = 0; i < sweep.Levels.size(); ++i) {
        const CSpan span = Spans[i];
        if (span.First >= span.End) continue;
        const int16_t v = sweep.Levels[i];
        const double mw = milliwatts[v + 32768];
        for (int c = span.First; c < span.End; ++c) {
            cells[c] = std::max(cells[c], v);
            Max[c] = std::max(Max[c], v);
            PowerSum[c] += mw;
            ++PowerCount[c];
        }
        any = true;
    }
    if (any) RowLastS[row] = std::max(RowLastS[row], recordedS);
}

void CSurveyWaterfall::PlanSpans(const CLogSweepPlan& plan) {
    SpansFor = plan;
    Spans.resize(plan.Bins);
    const double step = plan.Stride * SURVEY_BIN_MHZ;
    for (uint32_t i = 0; i < plan.Bins; ++i) {
        // The point covers its frequency up to the next point's.
        const double mhz = SurveyPointMHz(plan.StartBin, plan.Stride, i);
        const int column = ColumnOf(mhz);
        const int first = std::clamp(column, 0, Shape.Columns);
        const int end = std::clamp(std::max(ColumnOf(mhz + step), column + 1), 0, Shape.Columns);
        Spans[i] = {first, end};
    }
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
