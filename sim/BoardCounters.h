// What a board has done since it started, for the status line and for tests
// that compare what was sent with what arrived.
#pragma once

#include <cstdint>

namespace tq::sim {

constexpr int COUNTED_COMMAND_TYPES = 16;

struct CBoardCounters {
    uint64_t Frames = 0;          // frames produced, spoiled ones included
    uint64_t SpoiledFrames = 0;   // sent with a wrong check byte
    uint64_t JunkBytes = 0;       // noise put between frames
    uint64_t DroppedReplies = 0;  // replies deliberately never sent
    uint64_t Commands = 0;        // commands understood
    uint64_t CommandsByType[COUNTED_COMMAND_TYPES] = {};
    uint64_t CommandsIgnored = 0;    // malformed or unknown frames
    uint64_t BytesUnheard = 0;       // arrived while the line ran at a rate the board lacks
    uint64_t BytesWhileBooting = 0;  // arrived before the board was up
    uint64_t Segments = 0;
    uint64_t Sweeps = 0;  // sweeps whose last segment was produced
    uint64_t Points = 0;
    uint64_t Bytes = 0;  // bytes produced, junk included
};

}  // namespace tq::sim
