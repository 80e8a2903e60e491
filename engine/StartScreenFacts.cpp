#include "engine/StartScreenFacts.h"

#include <algorithm>
#include <cstring>

namespace tq {

namespace {

// FNV-1a, fed field by field so padding never counts.
class CFingerprint {
public:
    void Add(const void* data, size_t n) {
        const auto* bytes = static_cast<const uint8_t*>(data);
        for (size_t k = 0; k < n; ++k) {
            Hash ^= bytes[k];
            Hash *= 0x100000001b3ULL;
        }
    }
    uint64_t Hash = 0xcbf29ce484222325ULL;
};

void CopyText(std::array<char, 32>& out, const char (&field)[32]) {
    // Always ends in a zero, whatever the field holds.
    const size_t n = strnlen(field, out.size() - 1);
    std::copy(field, field + n, out.begin());
}

}  // namespace

CStartScreenFacts StartScreenFacts(const CAnalyzerState& state) {
    CStartScreenFacts facts;
    facts.LinkLost = state.LinkLost != 0;
    if (state.FirmwareReplied == 0) return facts;
    facts.BoardAnswered = true;
    facts.Ranges = state.CoverageRanges();
    for (int i = 0; i < facts.Ranges; ++i) {
        facts.RangeStart[size_t(i)] = state.CoverageStart[i];
        facts.RangeStop[size_t(i)] = state.CoverageStop[i];
    }
    CopyText(facts.FirmwareVersion, state.FirmwareVersion);
    CopyText(facts.SerialNumber, state.SerialNumber);
    return facts;
}

uint64_t Fingerprint(const CStartScreenFacts& facts) {
    CFingerprint f;
    const uint8_t flags = uint8_t((facts.BoardAnswered ? 1 : 0) | (facts.LinkLost ? 2 : 0));
    f.Add(&flags, 1);
    f.Add(&facts.Ranges, sizeof facts.Ranges);
    f.Add(facts.RangeStart.data(), sizeof facts.RangeStart);
    f.Add(facts.RangeStop.data(), sizeof facts.RangeStop);
    f.Add(facts.FirmwareVersion.data(), facts.FirmwareVersion.size());
    f.Add(facts.SerialNumber.data(), facts.SerialNumber.size());
    return f.Hash;
}

}  // namespace tq
