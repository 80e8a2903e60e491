// How many more bytes a sweep segment being assembled needs at least before
// it can be complete, so the receiver thread can sleep until the line has
// carried them instead of waking for every few bytes it delivers. Escaped
// bytes only make a frame longer, so the count never overshoots.
#pragma once

namespace tq {

class CFrameAssembler;

// Between frames: the shortest frame (fewer bytes cannot finish one). In a
// frame that is not a sweep segment: 1.
int BytesToFrameEndAtLeast(const CFrameAssembler& assembler);

// How many more bytes the frame being assembled most likely needs, when the
// last frame was a sweep segment `lastSegmentBytes` long on the line and
// `bytesSeen` bytes of this one are in: until its point count is in, the next
// segment of a sweep is expected as long as the last, so the thread can sleep
// through a whole segment at once. A shorter frame is then read late, never lost.
int BytesToExpectedFrameEnd(const CFrameAssembler& assembler, int bytesSeen, int lastSegmentBytes);

}  // namespace tq
