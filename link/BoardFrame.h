// The line seen from the board's end: the command types it answers with the
// payload length of each, and frames as it sends them (the payload followed
// by the XOR check byte, escaped and framed like every frame on the line).
// The simulated board and the replay of a recording both speak it.
#pragma once

#include <cstdint>
#include <vector>

namespace tq {

// Message and command types of the protocol, seen from the board.
constexpr uint8_t BOARD_FIRMWARE = 1;
constexpr uint8_t BOARD_SERIAL = 2;
constexpr uint8_t BOARD_ACQUISITION = 3;
constexpr uint8_t BOARD_SWEEP_REQUEST = 4;
constexpr uint8_t BOARD_SWEEP_SEGMENT = 6;
constexpr uint8_t BOARD_REF_LEVEL = 7;
constexpr uint8_t BOARD_BANDS = 8;
constexpr uint8_t BOARD_TRIGGER = 9;
constexpr uint8_t BOARD_TRIGGERED_SEGMENT = 10;

constexpr int BOARD_PLAN_BYTES = 12;  // the sweep request's payload

// Payload bytes of each command the board understands (before the 0x00 the
// analyzer ends it with); -1 for the others.
int CommandPayloadBytes(uint8_t type);

uint8_t BoardCheckByte(uint8_t type, const uint8_t* payload, int n);

// Appends the frame's wire bytes to out. A non-zero `spoil` is XORed into the
// check byte, which makes the frame fail the analyzer's check.
void AppendBoardFrame(uint8_t type, const uint8_t* payload, int n, std::vector<uint8_t>& out,
                      uint8_t spoil = 0);

}  // namespace tq
