/*
 * Turns the bins that changed into the few column spans a partial pass repaints. Next feeds up to
 * three bin ranges through CColumnSpans::Add, which merges them as they arrive, and keeps this
 * pass's fresh range for the following call, so it has to run once per pass.
 */
#include "display/SegmentSpan.h"

#include <algorithm>

#include "engine/AnalyzerState.h"

namespace tq {

namespace {

uint32_t Clamped(uint64_t bin, uint32_t bins) {
    return static_cast<uint32_t>(std::min<uint64_t>(bin, bins));
}

}  // namespace

void CColumnSpans::Add(CColumnSpan span) {
    if (span.Empty()) return;
    // Fold in every span it reaches, then insert it in order.
    int kept = 0;
    for (int i = 0; i < Count; ++i) {
        const CColumnSpan& other = Spans[i];
        // The + 1 joins neighbours too: 10 to 14 and 15 to 20 become 10 to 20. Spans already kept
        // need no second look when this one grows, because stored spans never touch each other.
        if (other.Right + 1 >= span.Left && span.Right + 1 >= other.Left) {
            span.Add(other);
        } else {
            Spans[kept++] = other;
        }
    }
    Count = kept;
    int at = 0;
    while (at < Count && Spans[at].Left < span.Left) ++at;
    for (int i = Count; i > at; --i) Spans[i] = Spans[i - 1];
    Spans[at] = span;
    ++Count;
}

CColumnSpans CSegmentSpan::Next(const CAnalyzerState& state, const CBinColumns& columns,
                                const CLevelChanges& changes, bool whole) {
    const uint64_t freshFirst = state.SegmentStartBin;
    const uint64_t freshEnd = freshFirst + state.SegmentBins;
    CColumnSpans spans;
    if (whole || changes.All) {
        spans.Add({columns.First, columns.First + columns.Columns - 1});
    } else if (columns.Bins > 0) {
        const uint32_t bins = columns.Bins;
        spans.Add(columns.ColumnsOfBins(changes.First, changes.End));
        spans.Add(columns.ColumnsOfBins(Clamped(FreshFirst, bins), Clamped(FreshEnd, bins)));
        spans.Add(columns.ColumnsOfBins(Clamped(freshFirst, bins), Clamped(freshEnd, bins)));
    }
    FreshFirst = freshFirst;
    FreshEnd = freshEnd;
    return spans;
}

}  // namespace tq
