#include "link/LinkSession.h"

#include <pthread.h>

#include <algorithm>

#include "engine/AnalyzerState.h"
#include "engine/Commands.h"
#include "link/BytePipe.h"
#include "link/Dispatch.h"
#include "link/SerialLine.h"

namespace tq {

CLinkSession::CLinkSession(CAnalyzerState& state, IFrameSink& sink, IMessageBox& messages,
                           std::string device, CBringUpTiming timing)
    : State(state),
      Messages(messages),
      DeviceName(std::move(device)),
      Timing(timing),
      SessionSink(sink, [this](uint8_t type) { AfterFrame(type); }),
      ReceiverThread(SessionSink),
      CommandLink(state, ReceiverThread, timing.ReplyWait) {
    State.Transport = &CommandLink;
    ReceiverThread.SetLineLost([this] { OnLineLost(); });
}

CLinkSession::CLinkSession(CAnalyzerState& state, IFrameSink& sink, IMessageBox& messages,
                           IBytePipe& pipe, std::string name, CBringUpTiming timing)
    : CLinkSession(state, sink, messages, std::move(name), timing) {
    OwnPipe = &pipe;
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

void CLinkSession::PauseForChain(std::chrono::milliseconds length) {
    std::unique_lock lock(PauseMutex);
    PauseWake.wait_for(lock, length, [&] { return Stopping() || ChainHasBands.load(); });
}

void CLinkSession::AfterFrame(uint8_t type) {
    if (type == MSG_BANDS || type == 0) NoteChainHasBands();
    const bool segment = type == MSG_SWEEP_SEGMENT || type == MSG_TRIGGERED_SEGMENT;
    if (segment && RestorePending.load()) {
        CStateLockGuard hold(State.SweepLock);
        if (State.StartupChain.Completed >= RestoreAfterChain && RestorePending.exchange(false)) {
            RestoreOperatorPlan();
        }
    }
}

void CLinkSession::NoteChainHasBands() {
    {
        CStateLockGuard hold(State.SweepLock);
        const uint8_t awaits = State.StartupChain.Awaits;
        if (State.FirmwareReplied == 0 || awaits == MSG_FIRMWARE || awaits == MSG_SERIAL ||
            awaits == MSG_BANDS) {
            return;
        }
    }
    {
        std::lock_guard lock(PauseMutex);
        ChainHasBands.store(true);
    }
    PauseWake.notify_all();
}

bool CLinkSession::BoardAnswered() {
    CStateLockGuard hold(State.SweepLock);
    return State.FirmwareReplied != 0;
}

void CLinkSession::OpenLine(int rate) {
    Line = std::make_unique<CSerialLine>(rate, DeviceName, Messages);
    LineRate = rate;
    theSerialLine = Line.get();
}

bool CLinkSession::Probe() {
    if (!Pause(Timing.Pause)) return false;
    RequestFirmware(State);
    // The second pause: a lost reply 1 is asked for again while a whole reply
    // wait still fits, so the pause keeps its length.
    const auto end = std::chrono::steady_clock::now() + Timing.Pause;
    while (!Stopping() && !BoardAnswered() &&
           std::chrono::steady_clock::now() + Timing.ReplyWait <= end) {
        RequestFirmware(State);
    }
    // It ends as soon as the chain has the serial number and the band table,
    // so the start screen shows the ranges without waiting out the pause.
    const auto left = end - std::chrono::steady_clock::now();
    if (left > std::chrono::steady_clock::duration::zero()) {
        PauseForChain(std::chrono::ceil<std::chrono::milliseconds>(left));
    }
    return !Stopping() && BoardAnswered();
}

void CLinkSession::BringUp(const std::function<void()>& ended) {
    ::pthread_setname_np(::pthread_self(), "tq-link");
    IBytePipe* pipe = OwnPipe;
    if (pipe == nullptr) {
        OpenLine(LINE_RATE_FAST);
        pipe = Line.get();
    }
    ReceiverThread.Start(pipe, true);
    ReceiverThread.Resume();
    const bool answered = Probe();

    // A pipe of the program's own has no rate to fall back to.
    if (!answered && !Stopping() && OwnPipe == nullptr) {
        SetPhase(EBringUpPhase::TryingFallbackRate);
        // The thread must not poll a line that is being closed.
        ReceiverThread.Suspend();
        ReceiverThread.SetPipe(nullptr);
        theSerialLine = nullptr;
        Line.reset();
        OpenLine(LINE_RATE_FALLBACK);
        LineGone.store(false);
        ReceiverThread.SetPipe(Line.get());
        ReceiverThread.Resume();
        Probe();
    }
    SetPhase(EBringUpPhase::Ended);
    if (ended) ended();
    Supervise();
}

void CLinkSession::Stop() {
    {
        std::lock_guard lock(PauseMutex);
        StopRequested.store(true);
    }
    PauseWake.notify_all();
    // A probe waiting for reply 1 ends its wait now.
    CommandLink.Abort();
    if (BringUpThread.joinable()) BringUpThread.join();
    ReceiverThread.Stop();
}

void CLinkSession::CloseLine() {
    Stop();
    if (Line) Line->CloseLine();
}

}  // namespace tq
