/*
 * Keeps a byte credit that grows with time up to LINE_FIFO_BYTES and shrinks with Spend;
 * SecondsUntil counts from the last Allowance call.
 */
#include "sim/LinePacer.h"

#include <algorithm>

namespace tq::sim {

void CLinePacer::SetRate(int bitsPerSecond) {
    // A rate of 0 keeps the previous one, so SecondsUntil never divides by zero.
    if (bitsPerSecond > 0) BytesPerS = static_cast<double>(bitsPerSecond) / LINE_BITS_PER_BYTE;
}

int CLinePacer::Allowance(double nowS) {
    if (nowS > LastS) {
        Credit = std::min(LINE_FIFO_BYTES, Credit + (nowS - LastS) * BytesPerS);
        LastS = nowS;
    }
    return static_cast<int>(Credit);
}

void CLinePacer::Spend(int bytes) { Credit -= bytes; }

double CLinePacer::SecondsUntil(int bytes) const {
    const double missing = std::min<double>(bytes, LINE_FIFO_BYTES) - Credit;
    return missing <= 0.0 ? 0.0 : missing / BytesPerS;
}

}  // namespace tq::sim
