// The command set of the board, one thin sender per command; each builds its
// payload and goes through SendCommand. Results: 1 reply arrived, 0 not.
#pragma once

#include <cstdint>

namespace tq {

class CAnalyzerState;

constexpr uint8_t CMD_FIRMWARE = 1;
constexpr uint8_t CMD_SERIAL = 2;
constexpr uint8_t CMD_ACQUISITION = 3;
constexpr uint8_t CMD_SWEEP = 4;
constexpr uint8_t CMD_REF_LEVEL = 7;
constexpr uint8_t CMD_BANDS = 8;
constexpr uint8_t CMD_TRIGGER = 9;

constexpr uint8_t ACQ_NORMAL = 1;
constexpr uint8_t ACQ_TRIGGERED = 2;

// Also marks reply 1 as awaited, so that it starts the start-up chain.
int RequestFirmware(CAnalyzerState& state);
// Marks reply 1 as awaited without sending; SweepLock held.
void AwaitFirmwareReply(CAnalyzerState& state);
int RequestSerial(CAnalyzerState& state);
int RequestBands(CAnalyzerState& state);
int SetAcqMode(CAnalyzerState& state, uint8_t mode);
int SendRefLevel(CAnalyzerState& state, int16_t dBm);
int SendTrigger(CAnalyzerState& state);

// Trigger delay in 0.0125 us steps, as command 9 carries it.
uint16_t TriggerDelaySteps(double delayUs);

}  // namespace tq
