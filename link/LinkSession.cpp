#include "link/LinkSession.h"

#include <algorithm>

#include "engine/AnalyzerState.h"
#include "engine/Commands.h"
#include "link/SerialLine.h"

namespace tq {

CLinkSession::CLinkSession(CAnalyzerState& state, IFrameSink& sink, IMessageBox& messages,
                           std::string device, CBringUpTiming timing)
    : State(state),
      Messages(messages),
      DeviceName(std::move(device)),
      Timing(timing),
      ReceiverThread(sink),
      CommandLink(state, ReceiverThread, timing.ReplyWait) {
    State.Transport = &CommandLink;
}

CLinkSession::~CLinkSession() {
    Stop();
    State.Transport = nullptr;
    if (theSerialLine == Line.get()) theSerialLine = nullptr;
}

void CLinkSession::StartBringUp(std::function<void()> ended) {
    StartedAt = std::chrono::steady_clock::now();
    SetPhase(EBringUpPhase::TryingFastRate);
    BringUpThread = std::thread([this, ended = std::move(ended)] { BringUp(ended); });
}

void CLinkSession::SetPhase(EBringUpPhase phase) { CurrentPhase.store(phase); }

double CLinkSession::Progress() const {
    if (Phase() == EBringUpPhase::Ended) return 1.0;
    if (Phase() == EBringUpPhase::NotStarted) return 0.0;
    const auto attempt = 2 * Timing.Pause + Timing.ReplyWait;
    const auto longest = 2 * attempt + Timing.ClosePause;
    const auto elapsed = std::chrono::steady_clock::now() - StartedAt;
    return std::min(
        0.99, std::chrono::duration<double>(elapsed) / std::chrono::duration<double>(longest));
}

bool CLinkSession::Pause(std::chrono::milliseconds length) {
    std::unique_lock lock(PauseMutex);
    PauseWake.wait_for(lock, length, [&] { return Stopping(); });
    return !Stopping();
}

bool CLinkSession::BoardAnswered() {
    CStateLockGuard hold(State.SweepLock);
    return State.FirmwareReplied != 0;
}

void CLinkSession::OpenLine(int rate) {
    Line = std::make_unique<CSerialLine>(rate, DeviceName, Messages);
    theSerialLine = Line.get();
}

void CLinkSession::BringUp(const std::function<void()>& ended) {
    OpenLine(LINE_RATE_FAST);
    ReceiverThread.Start(Line.get(), true);
    ReceiverThread.Resume();
    bool going = Pause(Timing.Pause);
    if (going) RequestFirmware(State);
    going = going && Pause(Timing.Pause);

    if (going && !BoardAnswered()) {
        SetPhase(EBringUpPhase::TryingFallbackRate);
        // The thread must not poll a line that is being closed.
        ReceiverThread.Suspend();
        ReceiverThread.SetPipe(nullptr);
        theSerialLine = nullptr;
        Line.reset();
        OpenLine(LINE_RATE_FALLBACK);
        ReceiverThread.SetPipe(Line.get());
        ReceiverThread.Resume();
        going = Pause(Timing.Pause);
        if (going) RequestFirmware(State);
        if (going) Pause(Timing.Pause);
    }
    SetPhase(EBringUpPhase::Ended);
    if (ended) ended();
}

void CLinkSession::Stop() {
    {
        std::lock_guard lock(PauseMutex);
        StopRequested.store(true);
    }
    PauseWake.notify_all();
    if (BringUpThread.joinable()) BringUpThread.join();
    ReceiverThread.Stop();
}

void CLinkSession::CloseLine() {
    Stop();
    if (Line) Line->CloseLine();
}

}  // namespace tq
