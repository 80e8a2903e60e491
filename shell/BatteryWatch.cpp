/*
 * Counts consecutive ticks with the battery-low flag set and, at the fifth, runs a shutdown that
 * closes the log, the line and the frame in that order.
 */
#include "shell/BatteryWatch.h"

#include "engine/AnalyzerState.h"
#include "engine/MessageBox.h"
#include "touch/SoundSink.h"

namespace tq {

CBatteryShutdown::CBatteryShutdown(CAnalyzerState& state, IMessageBox& messages,
                                   CShutdownSteps steps)
    : State(state), Messages(messages), Steps(std::move(steps)) {}

void CBatteryShutdown::Run() {
    if (Started) return;
    // Set before the steps, so a call made while one is in progress returns at once.
    Started = true;
    if (State.Logging != 0) {
        State.Logging = 0;
        if (Steps.CloseLog) Steps.CloseLog();
    }
    if (Steps.CloseLine) {
        // Closing pauses a second; the receiver thread may need the lock meanwhile.
        CStateUnlockedScope unlocked(State.SweepLock);
        Steps.CloseLine();
    }
    Messages.ShowMessage(MSG_BATTERY_LOW);
    if (Steps.CloseFrame) Steps.CloseFrame();
}

void CBatteryWatch::Tick() {
    if ((State.BoardFlags() & BOARD_FLAG_BATTERY_LOW) == 0) {
        // One tick without the flag restarts the count, so four low ticks, a good one and four
        // more start nothing.
        BatteryLowTicks = 0;
        return;
    }
    ++BatteryLowTicks;
    Sound.PlaySoundCue(SOUND_PING);
    if (BatteryLowTicks == BATTERY_LOW_SECONDS && !Shutdown.Begun()) Shutdown.Run();
}

}  // namespace tq
