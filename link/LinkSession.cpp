#include "link/LinkSession.h"

#include <pthread.h>

#include <algorithm>
#include <string>

#include "engine/AnalyzerState.h"
#include "engine/Commands.h"
#include "engine/MessageBox.h"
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
    // Both threads must be finished before the transport and the line pointer they use are
    // cleared.
    Stop();
    State.Transport = nullptr;
    if (theSerialLine == Line.get()) theSerialLine = nullptr;
}

void CLinkSession::StartBringUp(std::function<void()> ended) {
    // Written before the phase leaves NotStarted, so Progress never measures from an unset start
    // time.
    StartedAt = std::chrono::steady_clock::now();
    SetPhase(EBringUpPhase::TryingFastRate);
    BringUpThread = std::thread([this, ended = std::move(ended)] { BringUp(ended); });
}

void CLinkSession::SetPhase(EBringUpPhase phase) { CurrentPhase.store(phase); }

double CLinkSession::Progress() const {
    if (Phase() == EBringUpPhase::Ended) return 1.0;
    if (Phase() == EBringUpPhase::NotStarted) return 0.0;
    const auto attempt = Timing.Pause + Timing.ReplyWait;
    const auto longest = 2 * attempt + Timing.ClosePause;
    const auto elapsed = std::chrono::steady_clock::now() - StartedAt;
    return std::min(
        0.99, std::chrono::duration<double>(elapsed) / std::chrono::duration<double>(longest));
}

void CLinkSession::PauseForChain(std::chrono::milliseconds length) {
    std::unique_lock lock(PauseMutex);
    PauseWake.wait_for(lock, length, [&] { return Stopping() || ChainHasBands.load(); });
}

void CLinkSession::AfterFrame(uint8_t type) {
    if (type == MSG_FIRMWARE) {
        {
            std::lock_guard lock(PauseMutex);
            FirmwareFrames.fetch_add(1);
        }
        PauseWake.notify_all();
    }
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
        // The bands count as settled only when the firmware reply has come and the chain awaits
        // none of these three replies. SweepLock is released before PauseMutex is taken, so the
        // two are not nested here.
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
    // Opened quietly so the reason is on standard error and in the status
    // strip before the message box waits for the user.
    Line = std::make_unique<CSerialLine>(rate, DeviceName, Messages, true);
    LineRate = rate;
    theSerialLine = Line.get();
    if (Line->FailureMessage() == nullptr) return;
    if (!Line->IsOpen()) NoteProblem(OpenFailure(DeviceName, Line->OpenError(), Searched()));
    Messages.ShowMessage(Line->FailureMessage());
}

void CLinkSession::SendFirmwareProbe(bool first) {
    CStateLockGuard hold(State.SweepLock);
    // Decided under the lock the dispatcher holds: a repeat after reply 1
    // moved the chain on would start the chain again.
    if (!first && State.StartupChain.Awaits != MSG_FIRMWARE) return;
    AwaitFirmwareReply(State);
    State.PostCommand(CMD_FIRMWARE, nullptr, 0);
    FirmwareSent.fetch_add(1);
}

bool CLinkSession::Probe() {
    // A line that did not open cannot answer.
    if (!ReceiverThread.LineOpen()) return false;
    using Clock = std::chrono::steady_clock;
    // A ready board answers the first request; one that is still starting
    // answers one of the repeats. Replies to earlier requests that come
    // later find the chain moved on and lead nowhere.
    const auto end = Clock::now() + Timing.Pause + Timing.ReplyWait;
    auto nextSend = Clock::now();
    bool first = true;
    while (!Stopping() && !BoardAnswered()) {
        const auto now = Clock::now();
        if (now >= end) break;
        if (now >= nextSend) {
            SendFirmwareProbe(first);
            first = false;
            nextSend = now + Timing.Repeat;
        }
        const uint64_t seen = FirmwareFrames.load();
        std::unique_lock lock(PauseMutex);
        PauseWake.wait_until(lock, std::min(nextSend, end),
                             [&] { return Stopping() || FirmwareFrames.load() != seen; });
    }
    if (Stopping() || !BoardAnswered()) return false;
    // It ends as soon as the chain has the serial number and the band table,
    // so the start screen shows the ranges at once.
    PauseForChain(Timing.Pause);
    return !Stopping();
}

void CLinkSession::BringUp(const std::function<void()>& ended) {
    ::pthread_setname_np(::pthread_self(), "tq-link");
    IBytePipe* pipe = OwnPipe;
    if (pipe == nullptr) {
        // Watching from the start, so a device that appears during the
        // bring-up is tried once it has ended.
        Watch = std::make_unique<CDeviceWatch>(SerialDeviceFolders(DeviceName),
                                               [this] { OnDeviceAppeared(); });
        Watch->Start();
        TriedDevice = DeviceName;
        OpenLine(LINE_RATE_FAST);
        pipe = Line.get();
    }
    ReceiverThread.Start(pipe, true);
    ReceiverThread.Resume();
    bool answered = Probe();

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
        answered = Probe();
    }
    // A pipe of the program's own has no device to name.
    if (OwnPipe == nullptr && answered) {
        NoteConnected(DeviceName, LineRate);
    } else if (OwnPipe == nullptr && !Stopping()) {
        NoteProblem(Line->IsOpen() ? CLineReason{ELineProblem::NoReply, DeviceName}
                                   : OpenFailure(DeviceName, Line->OpenError(), Searched()));
    }
    SetPhase(EBringUpPhase::Ended);
    if (ended) ended();
    Supervise(answered);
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
    if (Watch) Watch->Stop();
    ReceiverThread.Stop();
}

void CLinkSession::CloseLine() {
    Stop();
    if (Line) Line->CloseLine();
}

}  // namespace tq
