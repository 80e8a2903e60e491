// The link session after the bring-up: a line that goes away is opened again
// about once a second, probed without the start-up's pauses, and given the
// operator's plan once the start-up chain has run on it.
#include "engine/AnalyzerState.h"
#include "engine/Commands.h"
#include "engine/MainWindowPoster.h"
#include "link/Dispatch.h"
#include "link/LinkSession.h"
#include "link/SerialLine.h"

namespace tq {

namespace {
constexpr auto RECONNECT_INTERVAL = std::chrono::milliseconds(1000);
}  // namespace

void CLinkSession::OnLineLost() {
    {
        std::lock_guard lock(PauseMutex);
        LineGone.store(true);
    }
    PauseWake.notify_all();
}

void CLinkSession::Supervise() {
    while (!Stopping()) {
        {
            std::unique_lock lock(PauseMutex);
            PauseWake.wait(lock, [&] { return Stopping() || LineGone.load(); });
        }
        if (Stopping()) return;
        ShowLinkLost(true);
        while (Pause(RECONNECT_INTERVAL) && !Reconnect()) {
        }
    }
}

void CLinkSession::ShowLinkLost(bool lost) {
    CStateLockGuard hold(State.SweepLock);
    State.LinkLost = lost ? 1 : 0;
    State.RedrawFlags.StatusLine = true;
    if (State.MainWindow != nullptr && State.PaintAllowed != 0) {
        State.MainWindow->PostToMainWindow(WM_APP_REPAINT, 0);
    }
}

void CLinkSession::UseLine(std::unique_ptr<CSerialLine> line) {
    ReceiverThread.Suspend();
    LineGone.store(false);
    ReceiverThread.SetPipe(line.get());
    theSerialLine = line.get();
    Line = std::move(line);  // the line it replaces is closed: no close pause
    LineRate = LINE_RATE_FAST;
    ReceiverThread.Resume();
}

bool CLinkSession::Reconnect() {
    if (OwnPipe != nullptr) return false;  // no device to open again
    Attempts.fetch_add(1);
    if (!Line || !Line->IsOpen()) {
        const std::string device = DeviceSearch ? DeviceSearch() : DeviceName;
        auto line = std::make_unique<CSerialLine>(LINE_RATE_FAST, device, Messages, true);
        if (!line->IsOpen()) return false;
        UseLine(std::move(line));
    }
    if (!ProbeOpenLine()) return false;
    ShowLinkLost(false);
    return true;
}

bool CLinkSession::ProbeOpenLine() {
    {
        CStateLockGuard hold(State.SweepLock);
        RestoreAcqMode = State.AcqMode;
        RestoreAfterChain = State.StartupChain.Completed + 1;
    }
    RestorePending.store(true);
    for (const int rate : {LINE_RATE_FAST, LINE_RATE_FALLBACK}) {
        if (Stopping() || LineGone.load()) return false;
        if (rate != LineRate) {
            ReceiverThread.Suspend();
            Line->ChangeRate(rate);
            LineRate = rate;
            ReceiverThread.Resume();
        }
        if (RequestFirmware(State) == 1 && !Stopping()) return true;
    }
    RestorePending.store(false);
    return false;
}

void CLinkSession::RestoreOperatorPlan() {
    // Before the first tap the operator has set nothing to send again.
    if (State.StartScreenDone == 0) return;
    bool planned = false;
    for (const uint8_t b : State.SweepRequest) planned = planned || b != 0;
    if (planned) State.SendCommand(CMD_SWEEP, State.SweepRequest, SWEEP_PARAMS_BYTES);
    SendRefLevel(State, State.SetRefLvl);
    if (RestoreAcqMode == ACQ_TRIGGERED) {
        SetAcqMode(State, ACQ_TRIGGERED);
        SendTrigger(State);
    }
}

}  // namespace tq
