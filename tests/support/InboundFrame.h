// Builds frames as the board sends them: payload, then the XOR check byte.
#pragma once

#include <cstdint>
#include <vector>

#include "link/FrameFormat.h"

namespace tq::test {

inline uint8_t CheckByte(uint8_t type, const std::vector<uint8_t>& payload) {
    uint8_t check = type;
    for (uint8_t b : payload) check ^= b;
    return check;
}

// The body the assembler delivers for this frame: payload and check byte.
inline std::vector<uint8_t> InboundBody(uint8_t type, const std::vector<uint8_t>& payload) {
    std::vector<uint8_t> body = payload;
    body.push_back(CheckByte(type, payload));
    return body;
}

// The frame's bytes on the wire, escaped.
inline std::vector<uint8_t> InboundFrame(uint8_t type, const std::vector<uint8_t>& payload) {
    std::vector<uint8_t> out = {FRAME_LEAD, FRAME_START, type};
    if (type == FRAME_LEAD) out.push_back(FRAME_ESCAPE);
    for (uint8_t b : InboundBody(type, payload)) {
        out.push_back(b);
        if (b == FRAME_LEAD) out.push_back(FRAME_ESCAPE);
    }
    out.push_back(FRAME_LEAD);
    out.push_back(FRAME_END);
    return out;
}

}  // namespace tq::test

namespace tq::test {

struct CFrameExpectation {
    uint8_t Type;
    std::vector<uint8_t> Body;
    bool operator==(const CFrameExpectation&) const = default;
};

}  // namespace tq::test
