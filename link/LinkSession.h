// The receiver link of the running program: the serial line, the receiver
// thread, the command path, and the bring-up that probes the board at
// 115200 bit/s and falls back to 38400 bit/s. The bring-up runs on its own
// thread so the window stays live; it ends early when the program does.
// After it, the same thread sleeps until the line goes away or, with no
// board, until a serial device appears (CDeviceWatch), and then opens the
// device again; once the board answers the probe, the operator's plan is
// sent again. Why the link is down is reported once per device tried.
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
#include <vector>

#include "link/CommandLink.h"
#include "link/DeviceWatch.h"
#include "link/FrameSink.h"
#include "link/LineReason.h"
#include "link/ReceiverThread.h"

namespace tq {

class CAnalyzerState;
class CSerialLine;
class IBytePipe;
class IMessageBox;

struct CBringUpTiming {
    // Command 1 goes out at once and again every `Repeat` while no reply 1
    // has come, for the pause and the reply wait at each rate; once answered,
    // at most the pause again for the start-up chain to bring the band table.
    std::chrono::milliseconds Pause{2000};
    std::chrono::milliseconds ReplyWait{1000};   // the probe's reply wait
    std::chrono::milliseconds ClosePause{1000};  // closing a line before the reopen
    std::chrono::milliseconds Repeat{250};
};

// Where the link's texts go, each called on the link's own threads: a line
// for each device tried that failed (with its reason, once until it
// changes), and the status strip's text (the most useful reason, or the
// device and its rate while connected).
struct CLinkReports {
    std::function<void(const std::string&)> Problem;
    std::function<void(const std::string&)> Status;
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
    // Set before StartBringUp.
    void SetReports(CLinkReports reports) { Reports = std::move(reports); }
    // The status strip's text as last reported.
    std::string StatusText() const;
    // Command 1 requests the bring-up sent, repeats included.
    uint64_t FirmwareRequests() const { return FirmwareSent.load(); }

    CReceiverThread& Receiver() { return ReceiverThread; }
    const std::string& Device() const { return DeviceName; }

private:
    void BringUp(const std::function<void()>& ended);
    // Command 1 and its repeats, then the wait for the chain; true when the
    // board answered.
    bool Probe();
    // Command 1, unless reply 1 has already moved the chain on.
    void SendFirmwareProbe(bool first);
    void OpenLine(int rate);
    // Sleeps until the start-up chain has the band table, the session stops
    // or `length` has passed.
    void PauseForChain(std::chrono::milliseconds length);
    // On the receiver thread, after each frame (type 0: after a deadline).
    void AfterFrame(uint8_t type);
    void NoteChainHasBands();

    // The reconnect: the loop after the bring-up, the search for a board,
    // one attempt of it, the notice, and the operator's plan sent again once
    // the chain has run.
    void Supervise(bool up);
    bool SeekBoard(bool lost);
    bool WaitForDevice(bool lost);
    void OnDeviceAppeared();
    bool Reconnect();
    bool ProbeOpenLine();
    void UseLine(std::unique_ptr<CSerialLine> line);
    void ShowLinkLost(bool lost);
    void OnLineLost();
    void RestoreOperatorPlan();
    bool Stopping() const { return StopRequested.load(); }
    bool Searched() const { return static_cast<bool>(DeviceSearch); }
    // The reasons and the status strip's text.
    void NoteProblem(const CLineReason& reason);
    void NoteConnected(const std::string& device, int rate);
    void SetStatus(const std::string& text);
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
    std::unique_ptr<CDeviceWatch> Watch;
    std::atomic<bool> DeviceAppeared{false};
    std::atomic<uint64_t> FirmwareFrames{0};  // reply-1 frames seen; wakes the probe
    std::atomic<uint64_t> FirmwareSent{0};
    std::string TriedDevice;  // the device of the last attempt; bring-up thread only
    CLinkReports Reports;
    mutable std::mutex StatusMutex;
    std::string Status;  // under StatusMutex
    // Each device's latest reason since the link was last up; bring-up thread only.
    std::vector<CLineReason> Reported;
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
