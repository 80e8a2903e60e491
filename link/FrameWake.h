// How many more bytes a sweep segment being assembled needs at least before
// it can be complete, so the receiver thread can sleep until the line has
// carried them instead of waking for every few bytes it delivers. Escaped
// bytes only make a frame longer, so the count never overshoots.
#pragma once

namespace tq {

class CFrameAssembler;

// A sweep segment's start marker, type and header, up to its point count.
constexpr int SEGMENT_COUNT_BYTES = 2 + 1 + 21;

// Between frames: the shortest frame (fewer bytes cannot finish one). In a
// frame that is not a sweep segment: 1.
int BytesToFrameEndAtLeast(const CFrameAssembler& assembler);

}  // namespace tq
