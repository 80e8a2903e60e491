/*
 * Puts a replay source behind the byte pipe interface. Refill moves the due frames into Pending,
 * ReadBytes hands them out in pieces, and the timer descriptor, which is also the poll handle, is
 * set for the next due moment. Commands, pause and step change the source under the same mutex and
 * then fire the timer, so the reader wakes and refills.
 */
#include "link/ReplayPipe.h"

#include <sys/timerfd.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstring>

namespace tq {

namespace {

double MonotonicSeconds() {
    return std::chrono::duration<double>(std::chrono::steady_clock::now().time_since_epoch())
        .count();
}

// Arms the timer `seconds` from now (at least a nanosecond: 0 would disarm
// it), or disarms it when below 0. Setting it also clears what it counted.
void SetTimer(int timer, double seconds) {
    itimerspec spec{};
    if (seconds >= 0.0) {
        const double whole = std::floor(seconds);
        spec.it_value.tv_sec = static_cast<time_t>(whole);
        // 1.25 s becomes 1 s and 250000000 ns.
        spec.it_value.tv_nsec = std::max(1L, static_cast<long>((seconds - whole) * 1e9));
    }
    ::timerfd_settime(timer, 0, &spec, nullptr);
}

}  // namespace

CReplayPipe::CReplayPipe(std::unique_ptr<CReplaySource> source, Clock clock)
    : Source(std::move(source)),
      Options_(Source->Options()),
      ClockNow(std::move(clock)),
      Timer(::timerfd_create(CLOCK_MONOTONIC, TFD_NONBLOCK | TFD_CLOEXEC)) {}

CReplayPipe::~CReplayPipe() {
    if (Timer >= 0) ::close(Timer);
}

double CReplayPipe::Now() const { return ClockNow ? ClockNow() : MonotonicSeconds(); }

void CReplayPipe::Refill(double nowS) {
    // Cleared only when fully read, since PendingRead is an index into it.
    if (PendingRead == Pending.size()) {
        Pending.clear();
        PendingRead = 0;
    }
    while (Source->NextFrame(nowS, Pending)) {
    }
    // Unread bytes make the descriptor readable at once; a negative DueIn disarms it, and the
    // reader sleeps until a command or a UI call sets it again.
    if (Timer >= 0) SetTimer(Timer, PendingRead < Pending.size() ? 0.0 : Source->DueIn(nowS));
}

int CReplayPipe::BytesWaiting() {
    std::lock_guard lock(Mutex);
    Refill(Now());
    return static_cast<int>(Pending.size() - PendingRead);
}

int CReplayPipe::ReadBytes(uint8_t* buffer, int count) {
    std::lock_guard lock(Mutex);
    if (PendingRead == Pending.size()) Refill(Now());
    const int n = std::min(count, static_cast<int>(Pending.size() - PendingRead));
    if (n <= 0) return 0;
    std::memcpy(buffer, Pending.data() + PendingRead, static_cast<size_t>(n));
    PendingRead += static_cast<size_t>(n);
    return n;
}

int CReplayPipe::WriteBytes(const uint8_t* buffer, int count) {
    std::lock_guard lock(Mutex);
    Source->Receive(buffer, count, Now());
    // The replies are due now.
    WakeReaderNow();
    return count;
}

void CReplayPipe::WakeReaderNow() {
    if (Timer >= 0) SetTimer(Timer, 0.0);
}

void CReplayPipe::TogglePause() {
    std::lock_guard lock(Mutex);
    Source->TogglePause(Now());
    WakeReaderNow();
}

void CReplayPipe::Step(double seconds) {
    std::lock_guard lock(Mutex);
    Source->Step(seconds, Now());
    WakeReaderNow();
}

CReplayStatus CReplayPipe::Status() {
    std::lock_guard lock(Mutex);
    const double now = Now();
    // A paused replay has no timer running to make the reader check the file, so the status call
    // does it.
    Source->CheckFile(now);
    return Source->Status(now);
}

}  // namespace tq
