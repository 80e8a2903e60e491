// A survey's picture as levels, before any colour: the waterfall (time
// downwards, frequency across) with each cell the highest level of the points
// and sweeps that fall in it, so a burst is never lost by shrinking, and the
// max-hold and average (of power) spectrum over the same sweeps. Its memory
// is the picture's size, whatever the length of the recording.
#pragma once

#include <cstddef>
#include <cstdint>
#include <limits>
#include <vector>

#include "persistence/LogSweeps.h"

namespace tq {

struct CSurveyFrame {
    double LowMHz = 0.0, HighMHz = 1.0;  // the frequency axis, left edge to right edge
    double FirstS = 0.0, LastS = 0.0;    // the time axis, in recorded seconds
    int Columns = 1, Rows = 1;
};

class CSurveyWaterfall {
public:
    static constexpr int16_t NONE = std::numeric_limits<int16_t>::min();

    explicit CSurveyWaterfall(const CSurveyFrame& frame);

    void AddSweep(const CLogSweep& sweep, double recordedS);
    // After the last sweep: a row no sweep fell in shows the row above it,
    // unless no sweep came for over SURVEY_GAP_S (a gap, left empty).
    void Finish();

    const CSurveyFrame& Frame() const { return Shape; }
    int16_t Cell(int row, int column) const {
        return Cells[static_cast<size_t>(row) * Shape.Columns + column];
    }
    int16_t MaxHold(int column) const { return Max[column]; }
    // The mean power of the column's points in dBm; NONE's level where none fell.
    double AverageDbm(int column) const;

    // The row of a time and the column of a frequency, not held to the frame.
    int RowOf(double recordedS) const;
    int ColumnOf(double mhz) const;

private:
    struct CSpan {
        int First, End;  // the columns a point covers
    };
    void PlanSpans(const CLogSweepPlan& plan);

    CSurveyFrame Shape;
    CLogSweepPlan SpansFor;  // the plan Spans were made for
    std::vector<CSpan> Spans;
    std::vector<int16_t> Cells;
    std::vector<double> RowLastS;  // the latest sweep of each row
    std::vector<int16_t> Max;
    std::vector<double> PowerSum;
    std::vector<uint32_t> PowerCount;
};

}  // namespace tq
