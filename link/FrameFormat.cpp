/*
 * Builds outbound frames in one pass and takes inbound ones apart a byte at a time. Push strips
 * the markers and escapes and gathers the body until the end marker makes the frame Complete;
 * later bytes are ignored until Reset. The check byte stays in the body, and testing it is left to
 * FrameIsValid.
 */
#include "link/FrameFormat.h"

#include <cstring>

namespace tq {

// Type 4 with payload 0x11 0x05 becomes 11 12 04 11 14 05 00 11 13: nine bytes, one of them an
// escape.
int EncodeFrame(uint8_t type, const uint8_t* payload, int n, uint8_t* out) {
    int pos = 0;
    out[pos++] = FRAME_LEAD;
    out[pos++] = FRAME_START;
    out[pos++] = type;
    if (type == FRAME_LEAD) out[pos++] = FRAME_ESCAPE;
    for (int k = 0; k < n; ++k) {
        out[pos++] = payload[k];
        if (payload[k] == FRAME_LEAD) out[pos++] = FRAME_ESCAPE;
    }
    out[pos++] = 0x00;
    out[pos++] = FRAME_LEAD;
    out[pos++] = FRAME_END;
    return pos;
}

// Type 2 with body 0x41 0x43 passes, as 0x02 ^ 0x41 ^ 0x43 is 0. An empty body passes only for
// type 0.
bool FrameIsValid(uint8_t type, const uint8_t* body, int length) {
    uint8_t check = type;
    for (int k = 0; k < length; ++k) check ^= body[k];
    return check == 0;
}

void CFrameAssembler::Reset() {
    std::memset(BodyBytes, 0, static_cast<size_t>(Dirty));
    Dirty = 0;
    Length = 0;
    State = Idle;
}

void CFrameAssembler::Append(uint8_t b) {
    if (Length == FRAME_BODY_CAPACITY) {
        // Nothing the board sends is this long: abandon the frame.
        State = Idle;
        return;
    }
    BodyBytes[Length++] = b;
    Dirty = Length;
}

void CFrameAssembler::Push(uint8_t b) {
    switch (State) {
        case Idle:
            if (b == FRAME_LEAD) State = Lead;
            break;
        case Lead:
            State = b == FRAME_START ? Type : Idle;
            break;
        case Type:
            FrameType = b;
            State = b == FRAME_LEAD ? TypeEscape : Body;
            break;
        case TypeEscape:
            State = b == FRAME_ESCAPE ? Body : Idle;
            break;
        case Body:
            if (b == FRAME_LEAD) {
                State = BodyEscape;
            } else {
                Append(b);
            }
            break;
        case BodyEscape:
            if (b == FRAME_END) {
                State = Complete;
            } else if (b == FRAME_ESCAPE) {
                // State is set before Append, because a full body makes Append set Idle and that
                // must stand.
                State = Body;
                Append(FRAME_LEAD);
            } else {
                State = Idle;
            }
            break;
        default:  // Complete: left only through Reset
            break;
    }
    // Wipes an abandoned body, so the next frame starts at Length 0 over zeroed bytes.
    if (State == Idle && (Length != 0 || Dirty != 0)) Reset();
}

}  // namespace tq
