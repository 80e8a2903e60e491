// The histogram display mode: for every bin, the share of the last 100
// completed sweeps in which trace 1 lay above CountLevel, as one line from
// 0 % at the bottom to 100 % at the top. One bit per bin and sweep is kept,
// so the counts are updated as a sweep enters and the one 100 before leaves.
#pragma once

#include <cstdint>
#include <vector>

#include "display/AxisStrip.h"
#include "display/ColumnPolyline.h"
#include "display/MeasurementView.h"
#include "display/TraceLayer.h"

namespace tq {

constexpr int HIST_SWEEPS = 100;
constexpr int16_t HIST_LEVEL_MAX_DBM = -20;
constexpr int16_t HIST_LEVEL_MIN_DBM = -100;
constexpr int16_t HIST_INITIAL_LEVEL_DBM = -90;

class CHistogram : public IMeasurementView {
public:
    // Room for `bins` bins from the start; more is added when a longer sweep
    // is drawn.
    explicit CHistogram(uint32_t bins = 0);

    int16_t GetCountLevel() const { return CountLevel; }
    void StepCountLevel(int step);
    void ClearCounts();

    uint32_t SeenCount(uint32_t bin) const { return bin < Counts.size() ? Counts[bin] : 0; }
    int16_t HistRingIndex() const { return RingIndex; }
    bool HistRingFull() const { return RingFull; }
    uint32_t Bins() const { return static_cast<uint32_t>(Counts.size()); }
    size_t StorageBytes() const;

    void DrawView(QPainter& painter, CViewPass& pass) override;
    // Takes the sweep into the counts and draws the line; only after a
    // completed sweep.
    void DrawCountLine(QPainter& painter, const CAnalyzerState& state);
    void DrawPercentageLabels(QPainter& painter);

private:
    void Reserve(uint32_t bins);

    int16_t CountLevel = HIST_INITIAL_LEVEL_DBM;
    // HIST_SWEEPS bit rows of RowBytes each; bit i of row r: bin i counted in
    // the sweep stored in slot r.
    std::vector<uint8_t> SeenRows;
    size_t RowBytes = 0;
    std::vector<uint32_t> Counts;
    int16_t RingIndex = 0;
    bool RingFull = false;
    CTraceLayer Layer;
    CColumnPolyline Polyline;
    CAxisStrip Labels;
};

}  // namespace tq
