// Bin-to-column stepping for the passes that visit every bin in order: the
// column of bin j is first + (j x columns) / bins, found without a division
// per bin.
#pragma once

#include <cstdint>

namespace tq {

class CColumnStepper {
public:
    CColumnStepper(int first, int columns, uint32_t bins)
        : Column(first), Columns(columns), Bins(bins), NextAt(bins) {}

    // The column of the next bin, in order from bin 0.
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

}  // namespace tq
