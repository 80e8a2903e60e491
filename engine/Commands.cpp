#include "engine/Commands.h"

#include "engine/AnalyzerState.h"
#include "engine/ByteOrder.h"

namespace tq {

void AwaitFirmwareReply(CAnalyzerState& state) {
    // Its reply starts the start-up chain; the bring-up itself decides
    // whether to ask again.
    state.StartupChain.Awaits = CMD_FIRMWARE;
    state.StartupChain.Repeats = 0;
    state.StartupChain.DeadlineNs.store(0);
}

int RequestFirmware(CAnalyzerState& state) {
    {
        CStateLockGuard hold(state.SweepLock);
        AwaitFirmwareReply(state);
    }
    return state.SendCommand(CMD_FIRMWARE, nullptr, 0);
}
int RequestSerial(CAnalyzerState& state) { return state.SendCommand(CMD_SERIAL, nullptr, 0); }
int RequestBands(CAnalyzerState& state) { return state.SendCommand(CMD_BANDS, nullptr, 0); }

int SetAcqMode(CAnalyzerState& state, uint8_t mode) {
    state.AcqMode = mode;
    return state.SendCommand(CMD_ACQUISITION, &mode, 1);
}

int SendRefLevel(CAnalyzerState& state, int16_t dBm) {
    uint8_t payload[2];
    PutI16(payload, dBm);
    return state.SendCommand(CMD_REF_LEVEL, payload, sizeof payload);
}

uint16_t TriggerDelaySteps(double delayUs) {
    // Truncated, but a delay that is a whole number of steps stays that number
    // even when the decimal step 0.0125 us left it a hair below in binary.
    return static_cast<uint16_t>(static_cast<int32_t>(delayUs * 80.0 + 1e-6));
}

int SendTrigger(CAnalyzerState& state) {
    uint8_t payload[4];
    PutI16(payload, state.TriggerLevel);
    PutU16(payload + 2, TriggerDelaySteps(state.TriggerDelayUs));
    return state.SendCommand(CMD_TRIGGER, payload, sizeof payload);
}

}  // namespace tq
