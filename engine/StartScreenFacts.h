// What the start screen shows of the analyzer state, and nothing else: the
// board's answer, its ranges, firmware and serial number, and a lost line.
// The start view draws from it; the dispatcher compares its fingerprint
// before a sweep segment wakes the user-interface thread, so a segment that
// changes nothing the start screen shows costs that thread nothing.
#pragma once

#include <array>
#include <cstdint>

#include "engine/AnalyzerState.h"

namespace tq {

struct CStartScreenFacts {
    bool BoardAnswered = false;
    // Only with BoardAnswered; otherwise they keep their initial values.
    int Ranges = 0;
    std::array<uint32_t, MAX_RANGES> RangeStart{};
    std::array<uint32_t, MAX_RANGES> RangeStop{};
    std::array<char, 32> FirmwareVersion{};
    std::array<char, 32> SerialNumber{};
    bool LinkLost = false;  // the receiver's line is gone; reconnecting

    bool operator==(const CStartScreenFacts&) const = default;
};

// SweepLock held.
CStartScreenFacts StartScreenFacts(const CAnalyzerState& state);
// Equal facts give equal fingerprints; different ones almost surely differ.
uint64_t Fingerprint(const CStartScreenFacts& facts);

}  // namespace tq
