// Per-point history of the last levels for screen averaging. Each point's
// history is a ring that grows in blocks of ten values and is then reused, so
// memory follows the depth actually used and a warm history never allocates.
#pragma once

#include <cstdint>
#include <memory>

namespace tq {

class CAverageQueues {
public:
    explicit CAverageQueues(uint32_t points);

    void PushHead(uint32_t point, double level);
    double PopTail(uint32_t point);  // the point's history must not be empty
    uint32_t Length(uint32_t point) const { return Rings[point].Count; }
    void Clear();

private:
    struct CRing {
        std::unique_ptr<double[]> Values;
        uint32_t Capacity = 0;
        uint32_t Tail = 0;  // oldest value
        uint32_t Count = 0;
    };
    static constexpr uint32_t BLOCK_VALUES = 10;
    void Grow(CRing& ring);

    std::unique_ptr<CRing[]> Rings;
    uint32_t Points;
};

}  // namespace tq
