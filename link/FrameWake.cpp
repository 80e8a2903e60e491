#include "link/FrameWake.h"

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
}  // namespace

int BytesToFrameEndAtLeast(const CFrameAssembler& assembler) {
    if (assembler.State == CFrameAssembler::Idle) return SHORTEST_FRAME_BYTES;
    if (assembler.State != CFrameAssembler::Body) return 1;
    int header = 0;
    if (assembler.FrameType == MSG_SWEEP_SEGMENT) header = SEGMENT_HEADER;
    if (assembler.FrameType == MSG_TRIGGERED_SEGMENT) header = TRIGGERED_HEADER;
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

}  // namespace tq
