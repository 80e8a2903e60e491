// The link session after the bring-up: with no board (none answered the
// bring-up, or the line went away) the device is opened again whenever a
// serial device appears, and about once a second while a lost line's device
// is still there (a board gone silent on a port that stays); it is probed
// without the start-up's pauses and given the operator's plan once the
// start-up chain has run on it.
#include <sys/stat.h>

#include "engine/AnalyzerState.h"
#include "engine/Commands.h"
#include "engine/MainWindowPoster.h"
#include "link/Dispatch.h"
#include "link/LinkSession.h"
#include "link/SerialLine.h"

namespace tq {

namespace {
constexpr auto RECONNECT_INTERVAL = std::chrono::milliseconds(1000);
// A device node comes with a burst of events (the node, its rights set by
// udev after it, the by-id links): one attempt once they have settled, not
// a "permission denied" for a node udev has not finished.
constexpr auto DEVICE_SETTLE = std::chrono::milliseconds(250);
}  // namespace

void CLinkSession::OnLineLost() {
    {
        std::lock_guard lock(PauseMutex);
        LineGone.store(true);
    }
    PauseWake.notify_all();
}

void CLinkSession::OnDeviceAppeared() {
    {
        std::lock_guard lock(PauseMutex);
        DeviceAppeared.store(true);
    }
    PauseWake.notify_all();
}

void CLinkSession::Supervise(bool up) {
    bool lost = false;
    while (!Stopping()) {
        if (up) {
            {
                std::unique_lock lock(PauseMutex);
                PauseWake.wait(lock, [&] { return Stopping() || LineGone.load(); });
            }
            if (Stopping()) return;
            ShowLinkLost(true);
            SetStatus({});
            lost = true;
        }
        up = SeekBoard(lost);
    }
}

bool CLinkSession::SeekBoard(bool lost) {
    while (WaitForDevice(lost)) {
        if (Reconnect()) return true;
    }
    return false;
}

bool CLinkSession::WaitForDevice(bool lost) {
    struct stat st {};
    // Only a device that stays while its board is silent needs the timed
    // retries; one that comes and goes is seen by the watch. A pipe of the
    // program's own has no device: nothing to wait for but the end.
    const bool timed = OwnPipe == nullptr && (!Watch || !Watch->Running() ||
                                              (lost && ::lstat(TriedDevice.c_str(), &st) == 0));
    std::unique_lock lock(PauseMutex);
    const auto ready = [&] { return Stopping() || DeviceAppeared.load(); };
    if (timed) {
        PauseWake.wait_for(lock, RECONNECT_INTERVAL, ready);
    } else {
        PauseWake.wait(lock, ready);
    }
    if (DeviceAppeared.load()) PauseWake.wait_for(lock, DEVICE_SETTLE, [&] { return Stopping(); });
    DeviceAppeared.store(false);
    return !Stopping();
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
    const std::string device = DeviceSearch ? DeviceSearch() : DeviceName;
    TriedDevice = device;
    // The search may now find another device than the open, silent one.
    if (!Line || !Line->IsOpen() || Line->DeviceName() != device) {
        auto line = std::make_unique<CSerialLine>(LINE_RATE_FAST, device, Messages, true);
        if (!line->IsOpen()) {
            NoteProblem(OpenFailure(device, line->OpenError(), Searched()));
            return false;
        }
        UseLine(std::move(line));
    }
    if (!ProbeOpenLine()) {
        if (!Stopping()) NoteProblem({ELineProblem::NoReply, device});
        return false;
    }
    NoteConnected(device, LineRate);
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
