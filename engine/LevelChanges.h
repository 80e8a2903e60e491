// The bins whose trace levels changed since the paint pass last took them, so
// the pass after a segment redraws that segment's columns, not the sweep. Only
// a program in which every change of the levels is recorded here turns
// Tracked on; otherwise every pass takes every bin as changed.
#pragma once

#include <algorithm>
#include <cstdint>

namespace tq {

struct CLevelChanges {
    bool Tracked = false;
    bool All = true;
    uint32_t First = 0;  // [First, End) when not All
    uint32_t End = 0;

    void Add(uint32_t first, uint32_t end) {
        if (All || first >= end) return;
        if (First == End) {
            First = first;
            End = end;
        } else {
            First = std::min(First, first);
            End = std::max(End, end);
        }
    }
    void AddAll() { All = true; }
    // What changed since the last call; after it nothing has.
    CLevelChanges Take() {
        const CLevelChanges taken = *this;
        if (Tracked) {
            All = false;
            First = End = 0;
        }
        return taken;
    }
};

}  // namespace tq
