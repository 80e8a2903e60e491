/*
 * Builds board-side frames by writing the marker pairs raw and passing type, payload and check
 * byte through the escaping, so a lead byte in the content cannot be read as a marker.
 */
#include "link/BoardFrame.h"

#include "link/FrameFormat.h"

namespace tq {

namespace {

void AppendEscaped(uint8_t b, std::vector<uint8_t>& out) {
    out.push_back(b);
    if (b == FRAME_LEAD) out.push_back(FRAME_ESCAPE);
}

}  // namespace

int CommandPayloadBytes(uint8_t type) {
    switch (type) {
        case BOARD_FIRMWARE:
        case BOARD_SERIAL:
        case BOARD_BANDS:
            return 0;
        case BOARD_ACQUISITION:
            return 1;
        case BOARD_SWEEP_REQUEST:
            return BOARD_PLAN_BYTES;
        case BOARD_REF_LEVEL:
            return 2;
        case BOARD_TRIGGER:
            return 4;
        default:
            return -1;
    }
}

uint8_t BoardCheckByte(uint8_t type, const uint8_t* payload, int n) {
    uint8_t check = type;
    for (int k = 0; k < n; ++k) check ^= payload[k];
    return check;
}

void AppendBoardFrame(uint8_t type, const uint8_t* payload, int n, std::vector<uint8_t>& out,
                      uint8_t spoil) {
    out.push_back(FRAME_LEAD);
    out.push_back(FRAME_START);
    AppendEscaped(type, out);
    for (int k = 0; k < n; ++k) AppendEscaped(payload[k], out);
    // The check byte covers the unescaped bytes and can itself be 0x11, so it is escaped too. Type
    // 7 with payload 0x11 gives check 0x16 and the wire bytes 11 12 07 11 14 16 11 13.
    AppendEscaped(static_cast<uint8_t>(BoardCheckByte(type, payload, n) ^ spoil), out);
    out.push_back(FRAME_LEAD);
    out.push_back(FRAME_END);
}

}  // namespace tq
