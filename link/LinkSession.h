// The receiver link of the running program: the serial line, the receiver
// thread, the command path, and the bring-up that probes the board at
// 115200 bit/s and falls back to 38400 bit/s. The bring-up runs on its own
// thread so the window stays live; it ends early when the program does.
// After it, the same thread sleeps until the line goes away, and then tries
// about once a second to open the device again; once the board answers the
// probe, the operator's plan is sent again.
#pragma once

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <thread>

#include "link/CommandLink.h"
#include "link/FrameSink.h"
#include "link/ReceiverThread.h"

namespace tq {

class CAnalyzerState;
class CSerialLine;
class IBytePipe;
class IMessageBox;

struct CBringUpTiming {
    // Before and after each probe; a lost reply 1 is asked for again during
    // the pause after it, once per reply wait that fits.
    std::chrono::milliseconds Pause{2000};
    std::chrono::milliseconds ReplyWait{1000};   // the probe's reply wait
    std::chrono::milliseconds ClosePause{1000};  // closing a line before the reopen
};

enum class EBringUpPhase {
    NotStarted,
    TryingFastRate,
    TryingFallbackRate,
    Ended,
};

// Passes every frame and deadline on to the program's sink, then tells the
// session what happened, on the receiver thread.
class CSessionSink : public IFrameSink {
public:
    CSessionSink(IFrameSink& inner, std::function<void(uint8_t type)> after)
        : Inner(inner), After(std::move(after)) {}
    void OnFrame(uint8_t type, const uint8_t* body, int length) override {
        Inner.OnFrame(type, body, length);
        After(type);
    }
    std::optional<std::chrono::steady_clock::time_point> NextDeadline() override {
        return Inner.NextDeadline();
    }
    void OnDeadline() override {
        Inner.OnDeadline();
        After(0);
    }

private:
    IFrameSink& Inner;
    std::function<void(uint8_t)> After;
};

class CLinkSession {
public:
    CLinkSession(CAnalyzerState& state, IFrameSink& sink, IMessageBox& messages, std::string device,
                 CBringUpTiming timing = {});
    // Brings the board up on a pipe of the program's own (a replayed
    // recording) instead of a serial device: probed as a line is, at one
    // rate, and never opened again. `name` is what Device() reports.
    CLinkSession(CAnalyzerState& state, IFrameSink& sink, IMessageBox& messages, IBytePipe& pipe,
                 std::string name, CBringUpTiming timing = {});
    ~CLinkSession();  // Stop, then the line closes
    CLinkSession(const CLinkSession&) = delete;
    CLinkSession& operator=(const CLinkSession&) = delete;

    // Returns at once; `ended` is called on the bring-up thread when it is done.
    void StartBringUp(std::function<void()> ended);
    EBringUpPhase Phase() const { return CurrentPhase.load(); }
    // Share of the longest bring-up (a silent board) done so far, 0 to 1.
    double Progress() const;

    // Ends the bring-up (at its next step) and the receiver thread. The line
    // itself stays open until the session goes.
    void Stop();
    // The battery-low shutdown: the link stops, and the line closes with
    // RTS dropped first.
    void CloseLine();

    // Where a reconnect looks for the device (the card search); without it
    // the same device is opened again. Set before StartBringUp.
    void SetDeviceSearch(std::function<std::string()> search) { DeviceSearch = std::move(search); }
    // Attempts to open the line again since the program started.
    uint64_t ReconnectAttempts() const { return Attempts.load(); }

    CReceiverThread& Receiver() { return ReceiverThread; }
    const std::string& Device() const { return DeviceName; }

private:
    void BringUp(const std::function<void()>& ended);
    // The pause, command 1, and the second pause; true when the board answered.
    bool Probe();
    void OpenLine(int rate);
    // Sleeps unless the session is stopping; false when it is.
    bool Pause(std::chrono::milliseconds length);
    // The same, ending early once the start-up chain has the band table.
    void PauseForChain(std::chrono::milliseconds length);
    // On the receiver thread, after each frame (type 0: after a deadline).
    void AfterFrame(uint8_t type);
    void NoteChainHasBands();

    // The reconnect: the loop after the bring-up, one attempt of it, the
    // notice, and the operator's plan sent again once the chain has run.
    void Supervise();
    bool Reconnect();
    bool ProbeOpenLine();
    void UseLine(std::unique_ptr<CSerialLine> line);
    void ShowLinkLost(bool lost);
    void OnLineLost();
    void RestoreOperatorPlan();
    bool Stopping() const { return StopRequested.load(); }
    bool BoardAnswered();
    void SetPhase(EBringUpPhase phase);

    CAnalyzerState& State;
    IMessageBox& Messages;
    std::string DeviceName;
    CBringUpTiming Timing;

    CSessionSink SessionSink;
    CReceiverThread ReceiverThread;
    CCommandLink CommandLink;
    std::unique_ptr<CSerialLine> Line;
    IBytePipe* OwnPipe = nullptr;  // set: the session's line is this pipe, not a device

    std::thread BringUpThread;
    std::atomic<bool> StopRequested{false};
    std::mutex PauseMutex;
    std::condition_variable PauseWake;
    std::atomic<EBringUpPhase> CurrentPhase{EBringUpPhase::NotStarted};
    std::atomic<bool> ChainHasBands{false};

    std::function<std::string()> DeviceSearch;
    std::atomic<bool> LineGone{false};
    std::atomic<uint64_t> Attempts{0};
    int LineRate = 0;  // the rate the open line runs at; bring-up thread only
    std::atomic<bool> RestorePending{false};
    // Under SweepLock: the acquisition mode to restore, and the count of
    // completed chains that means the chain of this reconnect has run.
    uint8_t RestoreAcqMode = 0;
    uint32_t RestoreAfterChain = 0;
    std::chrono::steady_clock::time_point StartedAt;
};

}  // namespace tq
