// The battery-low watch of one view's 1 s timer, and the shutdown it starts
// on the fifth consecutive second. Both views watch; the shutdown runs once.
#pragma once

#include <cstdint>
#include <functional>

namespace tq {

class CAnalyzerState;
class IMessageBox;
class ISoundSink;

constexpr const char* MSG_BATTERY_LOW = "BATTERY LOW! SHUTTING DOWN!";
constexpr int BATTERY_LOW_SECONDS = 5;
constexpr uint8_t BOARD_FLAG_BATTERY_LOW = 0x02;

struct CShutdownSteps {
    std::function<void()> CloseLog;    // writes the closing record of a running log
    std::function<void()> CloseLine;   // drops RTS, pauses, closes the device
    std::function<void()> CloseFrame;  // the frame's close request; the program ends
};

class CBatteryShutdown {
public:
    CBatteryShutdown(CAnalyzerState& state, IMessageBox& messages, CShutdownSteps steps);

    // Closes the log and the line, tells the operator, closes the frame.
    // Only the first call does anything.
    void Run();
    bool Begun() const { return Started; }

private:
    CAnalyzerState& State;
    IMessageBox& Messages;
    CShutdownSteps Steps;
    bool Started = false;
};

class CBatteryWatch {
public:
    CBatteryWatch(CAnalyzerState& state, ISoundSink& sound, CBatteryShutdown& shutdown)
        : State(state), Sound(sound), Shutdown(shutdown) {}

    // One 1 s tick of the view's timer.
    void Tick();

    uint16_t BatteryLowTicks = 0;

private:
    CAnalyzerState& State;
    ISoundSink& Sound;
    CBatteryShutdown& Shutdown;
};

}  // namespace tq
