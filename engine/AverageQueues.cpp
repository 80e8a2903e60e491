/*
 * Keeps a separate first-in, first-out ring of levels for each point: pushes write behind the
 * newest value, pops advance Tail, and both wrap at that ring's own capacity.
 */
#include "engine/AverageQueues.h"

namespace tq {

CAverageQueues::CAverageQueues(uint32_t points) : Rings(new CRing[points]), Points(points) {}

void CAverageQueues::Grow(CRing& ring) {
    const uint32_t capacity = ring.Capacity + BLOCK_VALUES;
    std::unique_ptr<double[]> values(new double[capacity]);
    for (uint32_t k = 0; k < ring.Count; ++k) {
        values[k] = ring.Values[(ring.Tail + k) % ring.Capacity];
    }
    ring.Values = std::move(values);
    ring.Capacity = capacity;
    ring.Tail = 0;
}

void CAverageQueues::PushHead(uint32_t point, double level) {
    CRing& ring = Rings[point];
    // Growing first also keeps the modulo below from dividing by zero, as a fresh ring has
    // capacity 0.
    if (ring.Count == ring.Capacity) Grow(ring);
    ring.Values[(ring.Tail + ring.Count) % ring.Capacity] = level;
    ++ring.Count;
}

double CAverageQueues::PopTail(uint32_t point) {
    CRing& ring = Rings[point];
    const double level = ring.Values[ring.Tail];
    ring.Tail = (ring.Tail + 1) % ring.Capacity;
    --ring.Count;
    return level;
}

void CAverageQueues::Clear() {
    // Drops the buffers as well, so the next push allocates again.
    for (uint32_t i = 0; i < Points; ++i) Rings[i] = CRing{};
}

}  // namespace tq
