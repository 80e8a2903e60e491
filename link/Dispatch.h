// The dispatcher: every complete inbound frame, checked, handed to the log
// writer while recording, applied to the analyzer state, and answered with
// the reply pulse its sender may wait for and the repaint request of a sweep.
#pragma once

#include <cstdint>

namespace tq {

class CAnalyzerState;

// Message types the board sends.
constexpr uint8_t MSG_FIRMWARE = 1;
constexpr uint8_t MSG_SERIAL = 2;
constexpr uint8_t MSG_ACQUISITION = 3;
constexpr uint8_t MSG_SWEEP_REQUEST = 4;
constexpr uint8_t MSG_SWEEP_SEGMENT = 6;
constexpr uint8_t MSG_REF_LEVEL = 7;
constexpr uint8_t MSG_BANDS = 8;
constexpr uint8_t MSG_TRIGGER = 9;
constexpr uint8_t MSG_TRIGGERED_SEGMENT = 10;

constexpr int FIRMWARE_TEXT_KEPT = 31;  // and the terminating zero
constexpr int SERIAL_TEXT_KEPT = 8;

// `body` is the frame body: the payload, then the check byte; `length` counts
// both. Holds SweepLock for the whole frame, waiting for it, so a sweep
// segment is never dropped because the UI thread held the lock. Replies 1, 2
// and 8 and the first segment move the start-up chain on when it awaits them;
// the commands it sends on the receiver thread are queued, not waited for.
void DispatchFrame(CAnalyzerState& state, uint8_t type, const uint8_t* body, int length);

}  // namespace tq
