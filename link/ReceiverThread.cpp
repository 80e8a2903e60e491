#include "link/ReceiverThread.h"

#include <poll.h>
#include <pthread.h>
#include <sys/eventfd.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <cstdint>
#include <memory>

#include "link/BytePipe.h"
#include "link/Dispatch.h"
#include "link/FrameSink.h"
#include "link/FrameWake.h"

namespace tq {

namespace {
constexpr int READ_BUFFER_BYTES = 10000;
// Only for a pipe with no descriptor to sleep on.
constexpr int HANDLELESS_SLEEP_MS = 5;
constexpr int BITS_PER_BYTE = 10;
// A line delivers in bursts (a USB adapter's packets, a pseudo-terminal's
// writes), so the last bytes often come a little after the line time: waking
// this much later finds the frame whole most times instead of waking twice,
// and delays a frame by no more than this.
constexpr int64_t TIMED_SLEEP_SLACK_US = 250;
// Below this the rest is waited for in poll() on the line.
constexpr int64_t SHORTEST_TIMED_SLEEP_US = 1500;
// More than the line rate allows plus this much since the last sleep began,
// and the far end is faster than the rate (a flood, a replay, a USB device
// that ignores the rate): then only the line wakes the thread.
constexpr int64_t LINE_BURST_BYTES = 128;
}  // namespace

CReceiverThread::CReceiverThread(IFrameSink& sink)
    : Sink(sink), WakeFd(::eventfd(0, EFD_NONBLOCK | EFD_CLOEXEC)) {}

CReceiverThread::~CReceiverThread() {
    Stop();
    if (WakeFd >= 0) ::close(WakeFd);
}

void CReceiverThread::Start(IBytePipe* pipe, bool suspended) {
    Pipe.store(pipe);
    RxStop.store(0);
    SuspendRequested = suspended;
    Worker = std::thread(&CReceiverThread::ReceiverThreadMain, this);
}

void CReceiverThread::Signal() {
    const uint64_t one = 1;
    while (::write(WakeFd, &one, sizeof one) < 0 && errno == EINTR) {
    }
}

void CReceiverThread::Stop() {
    if (!Worker.joinable()) return;
    {
        std::lock_guard lock(ControlMutex);
        RxStop.store(1);
        SuspendRequested = false;
    }
    Control.notify_all();
    Signal();
    Worker.join();
}

void CReceiverThread::Suspend() {
    if (!Worker.joinable() || IsReceiverThread()) return;
    std::unique_lock lock(ControlMutex);
    SuspendRequested = true;
    Signal();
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
    TxQueue.Clear();
    Outgoing.clear();
    OutgoingSent = 0;
    OpenSeen = nullptr;
    // A frame cut off by the old line must not swallow the new line's first.
    Assembler.Reset();
    LastWasSegment = false;
    FrameBytesSeen = 0;
    Pipe.store(pipe);
    Signal();
}

int CReceiverThread::QueueFrame(const uint8_t* bytes, int n) {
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
        if (n > 0) OutgoingSent += static_cast<size_t>(n);
        if (n < rest) return false;
    }
}

void CReceiverThread::Sleep(IBytePipe* pipe, bool wantWrite,
                            std::optional<std::chrono::steady_clock::time_point> deadline) {
    const int handle = pipe != nullptr && pipe->IsOpen() ? pipe->PollHandle() : -1;
    pollfd fds[2] = {{WakeFd, POLLIN, 0}, {handle, POLLIN, 0}};
    if (wantWrite) fds[1].events |= POLLOUT;
    const bool handleless = handle < 0 && pipe != nullptr && pipe->IsOpen();
    const nfds_t count = handle >= 0 ? 2 : 1;
    int timeoutMs = handleless ? HANDLELESS_SLEEP_MS : -1;
    // Inside a sweep segment the rest cannot be there before the line has
    // carried it: sleep that long instead of waking for every few bytes.
    // While a sweep streams, the next segment is due and most likely as long
    // as the last one.
    const bool inFrame = Assembler.State != CFrameAssembler::Idle || LastWasSegment;
    const int rest = LastWasSegment
                         ? BytesToExpectedFrameEnd(Assembler, FrameBytesSeen, LastSegmentBytes)
                         : BytesToFrameEndAtLeast(Assembler);
    const int rate = handle >= 0 ? pipe->LineRate() : 0;
    const auto now = std::chrono::steady_clock::now();
    // Everything read since the last sleep began came in since then: the
    // thread sleeps only with nothing waiting.
    const int64_t sinceUs =
        std::chrono::duration_cast<std::chrono::microseconds>(now - SleepBegan).count();
    const int64_t carried = sinceUs * rate / (BITS_PER_BYTE * 1000000);
    const bool lineOutrunsRate = rate > 0 && BytesSinceSleep > carried * 5 / 4 + LINE_BURST_BYTES;
    const bool readSinceSleep = BytesSinceSleep > 0;
    SleepBegan = now;
    BytesSinceSleep = 0;
    const int64_t restUs = rate > 0 ? int64_t{rest} * BITS_PER_BYTE * 1000000 / rate : 0;
    // A timed sleep that brought nothing is not repeated: the far end may
    // have stopped, and then only the line may wake the thread. The last few
    // bytes are waited for on the line itself.
    const bool timed = restUs >= SHORTEST_TIMED_SLEEP_US && !wantWrite && inFrame &&
                       !lineOutrunsRate && !(SleptTimed && !readSinceSleep);
    SleptTimed = timed;
    if (timed) {
        SleepOnWake(restUs + TIMED_SLEEP_SLACK_US, deadline);
        return;
    }
    if (deadline) {
        // Rounded up, so the thread does not wake just before the time.
        const auto left = *deadline - std::chrono::steady_clock::now();
        const auto ms = std::chrono::ceil<std::chrono::milliseconds>(left).count();
        const int untilDeadline = static_cast<int>(std::clamp<int64_t>(ms, 0, INT32_MAX));
        timeoutMs = timeoutMs < 0 ? untilDeadline : std::min(timeoutMs, untilDeadline);
    }
    ::poll(fds, count, timeoutMs);
    WakeCount.fetch_add(1);
    uint64_t signalled = 0;
    while (::read(WakeFd, &signalled, sizeof signalled) < 0 && errno == EINTR) {
    }
}

void CReceiverThread::SleepOnWake(int64_t us,
                                  std::optional<std::chrono::steady_clock::time_point> deadline) {
    if (deadline) {
        const auto left = std::chrono::duration_cast<std::chrono::microseconds>(
            *deadline - std::chrono::steady_clock::now());
        us = std::clamp<int64_t>(left.count(), 0, us);
    }
    pollfd wake{WakeFd, POLLIN, 0};
    const timespec length{static_cast<time_t>(us / 1000000),
                          static_cast<long>(us % 1000000) * 1000};
    ::ppoll(&wake, 1, &length, nullptr);
    WakeCount.fetch_add(1);
    uint64_t signalled = 0;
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
        if (RxStop.load() != 0) break;
        IBytePipe* pipe = Pipe.load();
        const bool open = pipe != nullptr && pipe->IsOpen();
        const int waiting = open ? pipe->BytesWaiting() : 0;
        if (open && pipe->IsOpen()) {
            OpenSeen = pipe;
        } else if (OpenSeen != nullptr && OpenSeen == pipe) {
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
            Sink.OnDeadline();
            continue;
        }
        Sleep(pipe, lineFull, deadline);
    }
}

}  // namespace tq
