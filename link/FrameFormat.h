// The byte format of every frame on the line, both directions: start marker
// 0x11 0x12, type, body, end marker 0x11 0x13, with a content 0x11 sent as
// 0x11 0x14. Inbound bodies end in an XOR check byte; outbound ones in 0x00.
#pragma once

#include <cstdint>

namespace tq {

constexpr uint8_t FRAME_LEAD = 0x11;
constexpr uint8_t FRAME_START = 0x12;
constexpr uint8_t FRAME_END = 0x13;
constexpr uint8_t FRAME_ESCAPE = 0x14;

constexpr int FRAME_BODY_CAPACITY = 8192;
constexpr int ENCODE_BUFFER_BYTES = 128;
constexpr int MAX_COMMAND_PAYLOAD = 12;  // the sweep request
// The most payload an encode buffer holds even when every byte is escaped.
constexpr int MAX_ENCODED_PAYLOAD = (ENCODE_BUFFER_BYTES - 6) / 2;

// Writes the outbound frame for a type and n payload bytes into out and
// returns its length. out must hold 6 + 2 * n bytes (31 for any command).
int EncodeFrame(uint8_t type, const uint8_t* payload, int n, uint8_t* out);

// True when type XOR every body byte (the check byte included) is 0.
bool FrameIsValid(uint8_t type, const uint8_t* body, int length);

class CFrameAssembler {
public:
    enum : int16_t {
        Idle = 0,
        Lead = 16,
        Type = 32,
        TypeEscape = 48,
        Body = 64,
        BodyEscape = 80,
        Complete = 96,
    };

    CFrameAssembler() { Reset(); }
    virtual ~CFrameAssembler() = default;

    void Reset();
    void Push(uint8_t b);
    bool IsComplete() const { return State == Complete; }

    // Every byte of Body at or beyond Length is 0: handlers read text fields
    // straight out of it as zero-terminated strings.
    uint8_t BodyBytes[FRAME_BODY_CAPACITY];
    uint8_t FrameType = 0;
    int32_t Length = 0;
    int16_t State = Idle;

private:
    void Append(uint8_t b);
    // Clears only what the last frame wrote, keeping Reset cheap at line rate.
    int32_t Dirty = FRAME_BODY_CAPACITY;
};

}  // namespace tq
