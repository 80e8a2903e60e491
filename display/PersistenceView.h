// The persistence display mode: for every bin the most recent N levels of the
// live sweep (N = PersistSweeps), and one line through the highest of them.
// The bins of the latest segment are updated and drawn in white, the rest
// drawn from their stored peaks in light grey.
#pragma once

#include <cstdint>
#include <vector>

#include "display/AxisStrip.h"
#include "display/ColumnPolyline.h"
#include "display/MeasurementView.h"
#include "display/SegmentSpan.h"
#include "display/TraceLayer.h"

namespace tq {

constexpr int PERSIST_MAX_SWEEPS = 100;
constexpr int PERSIST_MIN_SWEEPS = 1;
constexpr int16_t PERSIST_FLOOR_DBM = -120;

class CPersistence : public IMeasurementView {
public:
    // Room for `bins` bins from the start; more is added when a longer sweep
    // is drawn.
    explicit CPersistence(uint32_t bins = 0);

    // Adds a level to the bin's queue, trims the queue to `depth` values and
    // returns the bin's peak. The bin must lie within Bins().
    int16_t UpdateBin(uint32_t bin, double level, int depth);
    int16_t PeakLevel(uint32_t bin) const { return Peaks[bin]; }
    // The bin's queue, oldest first.
    std::vector<int16_t> BinHistory(uint32_t bin) const;
    uint32_t Bins() const { return static_cast<uint32_t>(Peaks.size()); }
    // Bytes held for the queues and peaks.
    size_t StorageBytes() const;

    void DrawView(QPainter& painter, CViewPass& pass) override;
    // The latest segment's bins into their queues, then the whole line.
    void DrawPeakLine(QPainter& painter, CAnalyzerState& state);

private:
    struct CQueues;
    void Reserve(uint32_t bins);
    void TakeSegment(const CAnalyzerState& state);
    // The line in a span of plot columns only, as the whole line is drawn there.
    void DrawLine(QPainter& painter, const CAnalyzerState& state, const CColumnSpan& span);
    CQueues Queues();

    // Each bin's queue is a ring of PERSIST_MAX_SWEEPS values, slot k of
    // bin b at k x Bins() + b.
    std::vector<int16_t> Values;
    std::vector<uint8_t> Oldest;
    std::vector<uint8_t> Held;
    std::vector<int16_t> Peaks;
    std::vector<uint8_t> PeakCopies;  // values in the queue equal to the peak
    CTraceLayer Layer;
    CColumnPolyline Polyline;
    CAxisStrip Axis;
    CSegmentSpan Span;
    // What the last pass showed besides the peaks: the plan, the level
    // scale and the overlays' inputs.
    struct CInputs {
        int16_t RefLvl = 0;
        uint32_t SweepBins = 0;
        uint8_t BoardFlags = 0, Logging = 0;
        uint32_t LogFileBytes = 0;
        bool operator==(const CInputs&) const = default;
    };
    CInputs Drawn;
};

}  // namespace tq
