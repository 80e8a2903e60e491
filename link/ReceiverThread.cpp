/*
 * Runs one worker thread that moves bytes between the current line and a frame assembler, passing
 * finished frames to the sink and queued command frames to the line. A pass parks if asked, then
 * reads waiting input, or else writes output, or else serves a due deadline, or else sleeps. Other
 * threads reach the worker through the transmit queue, a few atomics, the suspend flags under
 * ControlMutex, and an eventfd that cuts a sleep short. To change the line on a running thread,
 * call Suspend, SetPipe and Resume in that order.
 */
#include "link/ReceiverThread.h"

#include <poll.h>
#include <pthread.h>
#include <sys/eventfd.h>
#include <unistd.h>

#include <algorithm>
#include <cassert>
#include <cerrno>
#include <chrono>
#include <cstdint>
#include <memory>

#include "link/BytePipe.h"
#include "link/Dispatch.h"
#include "link/FrameSink.h"
#include "link/FrameWake.h"
#include "link/WakePlan.h"

namespace tq {

namespace {
constexpr int READ_BUFFER_BYTES = 10000;
}  // namespace

// The descriptor is non-blocking because Sleep reads it after every wait, also when nobody
// signalled.
CReceiverThread::CReceiverThread(IFrameSink& sink)
    : Sink(sink), WakeFd(::eventfd(0, EFD_NONBLOCK | EFD_CLOEXEC)) {}

CReceiverThread::~CReceiverThread() {
    // Joined before the close, since the worker polls and reads WakeFd until it ends.
    Stop();
    if (WakeFd >= 0) ::close(WakeFd);
}

void CReceiverThread::Start(IBytePipe* pipe, bool suspended) {
    Pipe.store(pipe);
    RxStop.store(0);
    // Set without the lock because the worker does not exist yet. A second Start needs a Stop
    // first: assigning to a joinable std::thread terminates the program.
    SuspendRequested = suspended;
    Worker = std::thread(&CReceiverThread::ReceiverThreadMain, this);
}

void CReceiverThread::Signal() {
    const uint64_t one = 1;
    // Signals add up in the eventfd, so several before one read wake the thread once.
    while (::write(WakeFd, &one, sizeof one) < 0 && errno == EINTR) {
    }
}

void CReceiverThread::Stop() {
    if (!Worker.joinable()) return;
    {
        std::lock_guard lock(ControlMutex);
        RxStop.store(1);
        // A parked worker waits for this flag to clear and would otherwise never reach its check
        // of RxStop.
        SuspendRequested = false;
    }
    Control.notify_all();
    // The worker may be parked on Control or asleep in ppoll, so both are woken.
    Signal();
    Worker.join();
}

void CReceiverThread::Suspend() {
    // The worker cannot wait for itself to park, so a call from the sink's handlers returns at
    // once.
    if (!Worker.joinable() || IsReceiverThread()) return;
    std::unique_lock lock(ControlMutex);
    SuspendRequested = true;
    Signal();
    // RxStop also ends the wait, because a worker that is stopping may leave its loop without
    // parking.
    Control.wait(lock, [&] { return Parked || RxStop.load() != 0; });
}

void CReceiverThread::Resume() {
    {
        std::lock_guard lock(ControlMutex);
        SuspendRequested = false;
    }
    Control.notify_all();
}

void CReceiverThread::SetPipe(IBytePipe* pipe) {
    // The thread's own fields below are touched only while it is parked.
    assert(!Worker.joinable() || [this] {
        std::lock_guard lock(ControlMutex);
        return Parked;
    }());
    TxQueue.Clear();
    Outgoing.clear();
    OutgoingSent = 0;
    // A new pipe could have the old one's address; without this it might be reported lost before
    // it was ever open.
    OpenSeen = nullptr;
    // A frame cut off by the old line must not swallow the new line's first.
    Assembler.Reset();
    LastWasSegment = false;
    FrameBytesSeen = 0;
    Pipe.store(pipe);
    Signal();
}

int CReceiverThread::QueueFrame(const uint8_t* bytes, int n) {
    // Pushed before the signal: the other way round, the worker could drain the signal, find the
    // queue empty and sleep on with the frame in it.
    TxQueue.Push(bytes, n);
    Signal();
    return 1;
}

bool CReceiverThread::LineOpen() const {
    IBytePipe* pipe = Pipe.load();
    return pipe != nullptr && pipe->IsOpen();
}

void CReceiverThread::ParkIfAsked() {
    std::unique_lock lock(ControlMutex);
    if (!SuspendRequested) return;
    Parked = true;
    Control.notify_all();
    Control.wait(lock, [&] { return !SuspendRequested; });
    Parked = false;
}

bool CReceiverThread::HasOutput() const {
    return OutgoingSent < Outgoing.size() || !TxQueue.Empty();
}

bool CReceiverThread::WritePending(IBytePipe& pipe) {
    for (;;) {
        if (OutgoingSent >= Outgoing.size()) {
            if (!TxQueue.PopFront(Outgoing)) return true;
            OutgoingSent = 0;
        }
        const int rest = static_cast<int>(Outgoing.size() - OutgoingSent);
        const int n = pipe.WriteBytes(Outgoing.data() + OutgoingSent, rest);
        // A short write keeps its place: if the line takes 5 bytes of a 12-byte frame, the next
        // call offers the remaining 7. A result of 0 or below leaves the place unchanged.
        if (n > 0) OutgoingSent += static_cast<size_t>(n);
        if (n < rest) return false;
    }
}

void CReceiverThread::Sleep(IBytePipe* pipe, bool wantWrite,
                            std::optional<std::chrono::steady_clock::time_point> deadline) {
    const bool open = pipe != nullptr && pipe->IsOpen();
    const int handle = open ? pipe->PollHandle() : -1;
    const auto now = std::chrono::steady_clock::now();
    CWakeInputs in;
    in.Pollable = handle >= 0;
    in.Handleless = open && handle < 0;
    in.WantWrite = wantWrite;
    // While a sweep streams, the next segment is due and most likely as long
    // as the last one.
    in.InFrame = Assembler.State != CFrameAssembler::Idle || LastWasSegment;
    in.RestBytes = LastWasSegment
                       ? BytesToExpectedFrameEnd(Assembler, FrameBytesSeen, LastSegmentBytes)
                       : BytesToFrameEndAtLeast(Assembler);
    in.LineRate = in.Pollable ? pipe->LineRate() : 0;
    in.SinceLastSleepUs =
        std::chrono::duration_cast<std::chrono::microseconds>(now - SleepBegan).count();
    in.BytesSinceLastSleep = BytesSinceSleep;
    in.LastSleepTimed = SleptTimed;
    in.SlackUs = WakeSlackUs.load();
    if (deadline) {
        in.DeadlineInUs =
            std::chrono::duration_cast<std::chrono::microseconds>(*deadline - now).count();
    }
    const CWakePlan plan = PlanWake(in);
    // Taken before ppoll, so the next call measures this sleep together with the passes after it,
    // the same span in which BytesSinceSleep counts.
    SleepBegan = now;
    BytesSinceSleep = 0;
    SleptTimed = plan.Timed;

    pollfd fds[2] = {{WakeFd, POLLIN, 0}, {handle, POLLIN, 0}};
    nfds_t count = 1;
    timespec length{};
    const timespec* limit = nullptr;
    // A timed sleep leaves count at 1, so arriving bytes do not end it. 2500000 us becomes 2 s and
    // 500000000 ns.
    if (plan.Timed) {
        length = {static_cast<time_t>(plan.TimedUs / 1000000),
                  static_cast<long>(plan.TimedUs % 1000000) * 1000};
        limit = &length;
    } else {
        // Asked for only after the line refused bytes; a line with room would otherwise end each
        // sleep at once.
        if (wantWrite) fds[1].events |= POLLOUT;
        if (handle >= 0) count = 2;
        if (plan.PollTimeoutMs >= 0) {
            length = {static_cast<time_t>(plan.PollTimeoutMs / 1000),
                      static_cast<long>(plan.PollTimeoutMs % 1000) * 1000000};
            limit = &length;
        }
    }
    ::ppoll(fds, count, limit, nullptr);
    WakeCount.fetch_add(1);
    uint64_t signalled = 0;
    // Empties the eventfd so the next ppoll can block. A signal that arrives just before this read
    // is not lost, as the following passes look at the flags and the queue themselves.
    while (::read(WakeFd, &signalled, sizeof signalled) < 0 && errno == EINTR) {
    }
}

void CReceiverThread::ReadAndDispatch(IBytePipe& pipe, int waiting, uint8_t* buffer) {
    const int got = pipe.ReadBytes(buffer, std::min(waiting, READ_BUFFER_BYTES));
    if (got > 0) BytesSinceSleep += got;
    for (int k = 0; k < got; ++k) {
        Assembler.Push(buffer[k]);
        // Bytes between frames are not counted into the next one.
        FrameBytesSeen = Assembler.State == CFrameAssembler::Idle ? 0 : FrameBytesSeen + 1;
        if (Assembler.IsComplete()) {
            Assembled.fetch_add(1);
            LastWasSegment = Assembler.FrameType == MSG_SWEEP_SEGMENT ||
                             Assembler.FrameType == MSG_TRIGGERED_SEGMENT;
            if (LastWasSegment) LastSegmentBytes = FrameBytesSeen;
            FrameBytesSeen = 0;
            // The sink gets a pointer into the assembler, so Reset has to wait until OnFrame
            // returns.
            Sink.OnFrame(Assembler.FrameType, Assembler.BodyBytes, Assembler.Length);
            Assembler.Reset();
        }
    }
}

void CReceiverThread::ReceiverThreadMain() {
    // Named, so measurements can tell its wakeups from the UI thread's.
    ::pthread_setname_np(::pthread_self(), "tq-receiver");
    auto buffer = std::make_unique<uint8_t[]>(READ_BUFFER_BYTES);
    Assembler.Reset();
    while (RxStop.load() == 0) {
        ParkIfAsked();
        // Stop releases a parked worker too, so the flag is read again before the pipe is touched.
        if (RxStop.load() != 0) break;
        IBytePipe* pipe = Pipe.load();
        const bool open = pipe != nullptr && pipe->IsOpen();
        const int waiting = open ? pipe->BytesWaiting() : 0;
        // IsOpen is asked again so that a line that closed since the first question counts as lost
        // in this pass.
        if (open && pipe->IsOpen()) {
            OpenSeen = pipe;
        } else if (OpenSeen != nullptr && OpenSeen == pipe) {
            // Cleared first, so one loss calls LineLost once; later passes over the closed line go
            // on to sleep.
            OpenSeen = nullptr;
            Assembler.Reset();
            LastWasSegment = false;
            FrameBytesSeen = 0;
            if (LineLost) LineLost();
            continue;
        }
        if (waiting > 0) {
            ReadAndDispatch(*pipe, waiting, buffer.get());
            continue;
        }
        // Output goes out only in a pass that found no input waiting.
        bool lineFull = false;
        if (open && HasOutput()) {
            lineFull = !WritePending(*pipe);
            if (!lineFull) continue;
        }
        const auto deadline = Sink.NextDeadline();
        if (deadline && std::chrono::steady_clock::now() >= *deadline) {
            // OnDeadline has to move or clear the sink's deadline, or the loop comes straight back
            // here without sleeping.
            Sink.OnDeadline();
            continue;
        }
        Sleep(pipe, lineFull, deadline);
    }
}

}  // namespace tq
