// The plot columns a view's pass after a segment redraws: those whose pixels
// the bins written since the last pass can change, and those of the fresh
// bins of this pass and the last, whose pens change. Everything when the
// pass must be whole.
#pragma once

#include <array>
#include <cstdint>

#include "display/PlotColumns.h"
#include "engine/LevelChanges.h"

namespace tq {

class CAnalyzerState;

// Up to three spans, apart and in order: a sweep's last segment and the next
// sweep's first lie at the two ends of the plot.
struct CColumnSpans {
    std::array<CColumnSpan, 3> Spans{};
    int Count = 0;

    const CColumnSpan* begin() const { return Spans.data(); }
    const CColumnSpan* end() const { return Spans.data() + Count; }
    // Merged with any span it touches or overlaps.
    void Add(CColumnSpan span);
};

class CSegmentSpan {
public:
    CColumnSpans Next(const CAnalyzerState& state, const CBinColumns& columns,
                      const CLevelChanges& changes, bool whole);

private:
    uint64_t FreshFirst = 0;  // the fresh bins of the last pass
    uint64_t FreshEnd = 0;
};

}  // namespace tq
