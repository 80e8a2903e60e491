// Frames as the board sends them: the payload followed by the XOR check byte,
// escaped and framed like every frame on the line.
#pragma once

#include <cstdint>
#include <vector>

namespace tq::sim {

uint8_t BoardCheckByte(uint8_t type, const uint8_t* payload, int n);

// Appends the frame's wire bytes to out. A non-zero `spoil` is XORed into the
// check byte, which makes the frame fail the analyzer's check.
void AppendBoardFrame(uint8_t type, const uint8_t* payload, int n, std::vector<uint8_t>& out,
                      uint8_t spoil = 0);

}  // namespace tq::sim
