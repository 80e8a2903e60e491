// Frames to and from the simulated board, for the tests of tests/sim: command
// frames as the analyzer encodes them, and the board's output split back into
// frames with the analyzer's own assembler.
#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "engine/ByteOrder.h"
#include "link/FrameFormat.h"

namespace tq::test {

struct CBoardFrame {
    uint8_t Type = 0;
    std::vector<uint8_t> Body;  // payload and check byte
    bool Valid() const { return FrameIsValid(Type, Body.data(), static_cast<int>(Body.size())); }
    std::vector<uint8_t> Payload() const { return {Body.begin(), Body.end() - 1}; }
};

inline std::vector<uint8_t> CommandBytes(uint8_t type, const std::vector<uint8_t>& payload = {}) {
    uint8_t out[ENCODE_BUFFER_BYTES];
    const int n = EncodeFrame(type, payload.data(), static_cast<int>(payload.size()), out);
    return {out, out + n};
}

inline std::vector<uint8_t> PlanBytes(uint32_t start, uint32_t points, uint16_t stride,
                                      uint16_t samples) {
    std::vector<uint8_t> p(12);
    PutU32(&p[0], start);
    PutU32(&p[4], points);
    PutU16(&p[8], stride);
    PutU16(&p[10], samples);
    return p;
}

inline std::vector<CBoardFrame> SplitFrames(const std::vector<uint8_t>& bytes) {
    auto assembler = std::make_unique<CFrameAssembler>();
    std::vector<CBoardFrame> frames;
    for (uint8_t b : bytes) {
        assembler->Push(b);
        if (assembler->IsComplete()) {
            frames.push_back({assembler->FrameType,
                              {assembler->BodyBytes, assembler->BodyBytes + assembler->Length}});
            assembler->Reset();
        }
    }
    return frames;
}

// The header of a type 6 or type 10 segment, read from the body.
struct CSegmentHeader {
    uint32_t StartBin, Points;
    uint16_t Stride, Samples;
    uint16_t TriggerLevelWord = 0, TriggerDelayWord = 0;
    int16_t RefLevel;
    uint8_t Status;
    uint32_t SegmentBin;
    uint16_t SegmentPoints;
    int Header;  // bytes before the first level
};

inline CSegmentHeader ReadSegmentHeader(const CBoardFrame& frame) {
    const uint8_t* b = frame.Body.data();
    CSegmentHeader h{};
    h.StartBin = GetU32(b);
    h.Points = GetU32(b + 4);
    h.Stride = GetU16(b + 8);
    h.Samples = GetU16(b + 10);
    const uint8_t* p = b + 12;
    if (frame.Type == 10) {
        h.TriggerLevelWord = GetU16(p);
        h.TriggerDelayWord = GetU16(p + 2);
        p += 4;
    }
    h.RefLevel = GetI16(p);
    h.Status = p[2];
    h.SegmentBin = GetU32(p + 3);
    h.SegmentPoints = GetU16(p + 7);
    h.Header = frame.Type == 10 ? 25 : 21;
    return h;
}

inline double SegmentLevelDbm(const CBoardFrame& frame, int point) {
    const int header = frame.Type == 10 ? 25 : 21;
    return GetI16(&frame.Body[static_cast<size_t>(header + 2 * point)]) * 0.0625;
}

}  // namespace tq::test
