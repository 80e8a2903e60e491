// Where levels and bins land on the plot: plain integer arithmetic, shared by
// the trace pass, the overlays, the persistence view and the graph tap.
#pragma once

#include <cstdint>

namespace tq {

constexpr int PLOT_FIRST_COLUMN = 29;
constexpr int PLOT_COLUMNS = 200;
constexpr int PLOT_LAST_COLUMN = PLOT_FIRST_COLUMN + PLOT_COLUMNS - 1;
constexpr int PLOT_TOP_ROW = 73;      // shows the reference level
constexpr int PLOT_BOTTOM_ROW = 193;  // shows the reference level - 80 dB
constexpr int PLOT_RANGE_DB = 80;

// Row of a whole-dBm level; levels outside the 80 dB range stick to the
// top or bottom row.
inline int LevelToRow(int16_t levelDbm, int16_t refLvl) {
    const int32_t d = (static_cast<int32_t>(refLvl) - levelDbm - PLOT_RANGE_DB) *
                      (PLOT_BOTTOM_ROW - PLOT_TOP_ROW);
    const int row = PLOT_BOTTOM_ROW + d / PLOT_RANGE_DB;
    if (row > PLOT_BOTTOM_ROW) return PLOT_BOTTOM_ROW;
    if (row <= PLOT_TOP_ROW) return PLOT_TOP_ROW;
    return row;
}

// Bins 0 to sweepBins - 1 spread over columns 29 to 228. No sweep yet maps
// everything to the first column.
inline int BinToColumn(uint32_t bin, uint32_t sweepBins) {
    if (sweepBins == 0) return PLOT_FIRST_COLUMN;
    return PLOT_FIRST_COLUMN +
           static_cast<int>(static_cast<uint64_t>(bin) * PLOT_COLUMNS / sweepBins);
}

// The sweep offset under a plot column, limited to 0 ... sweepBins.
inline uint32_t ColumnToBin(int x, uint32_t sweepBins) {
    const int64_t offset = static_cast<int64_t>(x - PLOT_FIRST_COLUMN) * sweepBins / PLOT_COLUMNS;
    if (offset < 0) return 0;
    if (offset > sweepBins) return sweepBins;
    return static_cast<uint32_t>(offset);
}

// A trace level as the screen shows it: whole dBm, truncated toward zero.
// Values beyond 16 bits (and NaN) are pinned rather than converted, which
// would be undefined.
inline int16_t TruncateLevel(double levelDbm) {
    if (!(levelDbm > -32769.0)) return INT16_MIN;
    if (!(levelDbm < 32768.0)) return INT16_MAX;
    return static_cast<int16_t>(levelDbm);
}

}  // namespace tq
