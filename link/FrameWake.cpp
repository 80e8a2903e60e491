#include "link/FrameWake.h"

#include <algorithm>
#include <cstdint>

#include "engine/ByteOrder.h"
#include "link/Dispatch.h"
#include "link/FrameFormat.h"

namespace tq {

namespace {
// Payload bytes before the levels, and where the point count sits in them.
constexpr int SEGMENT_HEADER = 21;
constexpr int TRIGGERED_HEADER = 25;
constexpr int END_MARKER_BYTES = 2;
// Start marker, type, check byte, end marker.
constexpr int SHORTEST_FRAME_BYTES = 6;

int SegmentHeaderBytes(uint8_t frameType) {
    if (frameType == MSG_SWEEP_SEGMENT) return SEGMENT_HEADER;
    if (frameType == MSG_TRIGGERED_SEGMENT) return TRIGGERED_HEADER;
    return 0;
}
}  // namespace

int BytesToFrameEndAtLeast(const CFrameAssembler& assembler) {
    if (assembler.State == CFrameAssembler::Idle) return SHORTEST_FRAME_BYTES;
    if (assembler.State != CFrameAssembler::Body) return 1;
    const int header = SegmentHeaderBytes(assembler.FrameType);
    if (header == 0) return 1;
    // Until the count is in, at least the rest of the header, the check byte
    // and the end marker.
    int body = header + 1;
    if (assembler.Length >= header) {
        body += 2 * GetU16(assembler.BodyBytes + header - 2);
    }
    const int rest = body - assembler.Length + END_MARKER_BYTES;
    return rest > 1 ? rest : 1;
}

int BytesToExpectedFrameEnd(const CFrameAssembler& assembler, int bytesSeen, int lastSegmentBytes) {
    const int atLeast = BytesToFrameEndAtLeast(assembler);
    if (assembler.State == CFrameAssembler::Body ||
        assembler.State == CFrameAssembler::BodyEscape) {
        const int header = SegmentHeaderBytes(assembler.FrameType);
        // Another frame type gets no guess; a segment's own count, once in, is exact.
        if (header == 0 || assembler.Length >= header) return atLeast;
    }
    return std::max(atLeast, lastSegmentBytes - bytesSeen);
}

}  // namespace tq
