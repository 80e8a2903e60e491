// Bin-to-column stepping for the passes that visit bins in order: the column
// of bin j is first + (j x columns) / bins, found without a division per
// bin. And the span of columns a pass redraws, with the bins it takes to
// redraw them exactly as a pass over the whole sweep would.
#pragma once

#include <algorithm>
#include <cstdint>

namespace tq {

class CColumnStepper {
public:
    // From bin `from` on.
    CColumnStepper(int first, int columns, uint32_t bins, uint32_t from = 0)
        : Column(first), Columns(columns), Bins(bins), NextAt(bins) {
        if (from > 0 && bins > 0) {
            const uint64_t steps = uint64_t{from} * static_cast<uint64_t>(columns) / bins;
            Column = first + static_cast<int>(steps);
            NextAt = (steps + 1) * bins;
            Scaled = uint64_t{from} * static_cast<uint64_t>(columns);
        }
    }

    // The column of the next bin, in order from bin `from`.
    int Next() {
        while (Scaled >= NextAt) {
            ++Column;
            NextAt += Bins;
        }
        Scaled += static_cast<uint64_t>(Columns);
        return Column;
    }

private:
    int Column;
    int Columns;
    uint64_t Bins;
    uint64_t Scaled = 0;
    uint64_t NextAt;
};

// Columns Left to Right, both included; empty when Right < Left.
struct CColumnSpan {
    int Left = 0;
    int Right = -1;

    bool Empty() const { return Right < Left; }
    int Width() const { return Empty() ? 0 : Right - Left + 1; }
    bool Contains(int column) const { return column >= Left && column <= Right; }
    void Add(const CColumnSpan& other) {
        if (other.Empty()) return;
        if (Empty()) {
            *this = other;
            return;
        }
        Left = std::min(Left, other.Left);
        Right = std::max(Right, other.Right);
    }
    bool operator==(const CColumnSpan&) const = default;
};

// Bins 0 to bins - 1 of a sweep of sweepBins, over `columns` columns from
// `first`.
struct CBinColumns {
    int First;
    int Columns;
    uint32_t SweepBins;
    uint32_t Bins;  // drawn: the sweep's bins up to the storage's end

    int ColumnOf(uint32_t bin) const {
        return First + static_cast<int>(uint64_t{bin} * static_cast<uint64_t>(Columns) / SweepBins);
    }
    // The first bin in the column or after it.
    uint32_t FirstBinOf(int column) const {
        if (column <= First) return 0;
        const uint64_t scaled = static_cast<uint64_t>(column - First) * SweepBins;
        const uint64_t bin = (scaled + static_cast<uint64_t>(Columns) - 1) / Columns;
        return static_cast<uint32_t>(std::min<uint64_t>(bin, Bins));
    }
    // The columns whose pixels a polyline through every bin changes when the
    // bins [first, end) change: the lines into and out of those bins.
    CColumnSpan ColumnsOfBins(uint32_t first, uint32_t end) const {
        end = std::min(end, Bins);
        if (first >= end) return {};
        return {ColumnOf(first == 0 ? 0 : first - 1), ColumnOf(std::min(end, Bins - 1))};
    }
};

// The bins [First, End) to run a polyline over so that its pixels in a span
// of columns come out as the whole sweep's polyline paints them: from the
// first bin of the last column with bins before the span to the last bin of
// the first column with bins after it. Each column of the run holds all its
// bins.
struct CBinRun {
    uint32_t First = 0;
    uint32_t End = 0;
};

inline CBinRun BinRunFor(const CBinColumns& bins, const CColumnSpan& span) {
    if (span.Empty() || bins.Bins == 0) return {};
    uint32_t first = bins.FirstBinOf(span.Left);
    if (first > 0) first = bins.FirstBinOf(bins.ColumnOf(first - 1));
    uint32_t end = bins.FirstBinOf(span.Right + 1);
    if (end < bins.Bins) end = bins.FirstBinOf(bins.ColumnOf(end) + 1);
    return {first, end};
}

}  // namespace tq
