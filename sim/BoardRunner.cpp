/*
 * Runs a board source in real time: one worker thread carries bytes between the source and a
 * pseudo-terminal. Each pass of its loop follows the line rate, hands over what arrived, sends as
 * much of the current frame as pace and line allow, and publishes a snapshot. Open has to succeed
 * before Start. From then on only the worker touches the source; other threads stop or quiesce it
 * through atomic flags and read the snapshot under a mutex.
 */
#include "sim/BoardRunner.h"

#include <poll.h>

#include <algorithm>
#include <climits>
#include <vector>

#include "sim/BoardEngine.h"
#include "sim/FrameTimeLog.h"
#include "sim/LinePacer.h"
#include "sim/PseudoTerminal.h"

namespace tq::sim {

namespace {

constexpr double RATE_CHECK_S = 0.02;
constexpr int IDLE_WAIT_MS = 1;
constexpr int READ_CHUNK = 4096;
// A paced board that must wait sleeps until this much may go out, not one byte.
constexpr int PACED_CHUNK = 16;

}  // namespace

CBoardRunner::CBoardRunner(const CBoardConfig& config)
    : Config(config), Engine(std::make_unique<CBoardEngine>(config)) {}

CBoardRunner::CBoardRunner(const CBoardConfig& config, std::unique_ptr<IBoardSource> source)
    : Config(config), Engine(std::move(source)) {}

CBoardRunner::~CBoardRunner() { Stop(); }

bool CBoardRunner::Open(std::string& error) {
    Terminal = std::make_unique<CPseudoTerminal>();
    if (!Terminal->Ok()) {
        error = Terminal->Error();
        return false;
    }
    if (!Config.LinkPath.empty() && !Terminal->MakeLink(Config.LinkPath, error)) return false;
    if (Config.BootDelayS > 0.0 && !Terminal->WatchOpens(error)) return false;
    if (!Config.FrameTimesPath.empty()) {
        FrameTimes = std::make_unique<CFrameTimeLog>();
        if (!FrameTimes->Open(Config.FrameTimesPath, error)) return false;
    }
    return true;
}

const std::string& CBoardRunner::DevicePath() const {
    static const std::string none;
    return Terminal ? Terminal->DevicePath() : none;
}

void CBoardRunner::Start() {
    if (Worker.joinable() || !Terminal || !Terminal->Ok()) return;
    StopRequested.store(false);
    Worker = std::thread(&CBoardRunner::RunnerMain, this);
}

void CBoardRunner::Stop() {
    if (!Worker.joinable()) return;
    StopRequested.store(true);
    Quiesced.notify_all();
    Worker.join();
}

bool CBoardRunner::Quiesce(std::chrono::milliseconds timeout) {
    std::unique_lock lock(Mutex);
    // Cleared under the lock before the request goes out, so an earlier drain cannot count for
    // this one. Without a worker the wait ends at once and the result is false. After a timeout
    // the request stands until Resume.
    Drained = false;
    QuiesceRequested.store(true);
    return Quiesced.wait_for(lock, timeout, [&] { return Drained || !Worker.joinable(); }) &&
           Drained;
}

void CBoardRunner::Resume() { QuiesceRequested.store(false); }

CBoardSnapshot CBoardRunner::Snapshot() const {
    std::lock_guard lock(Mutex);
    return Published;
}

void CBoardRunner::Publish(double nowS) {
    std::lock_guard lock(Mutex);
    Published.Counters = Engine->Counters();
    // Has to follow the copy above, which overwrites it: the source never sees these bytes, so the
    // runner counts them.
    Published.Counters.BytesWhileBooting = BytesWhileBooting;
    Published.Plan = Engine->Plan();
    Published.RefLevel = Engine->RefLevel();
    Published.AcqMode = Engine->AcqMode();
    Published.Hearing = Engine->Hearing();
    Published.Note = Engine->StatusNote();
    Published.Halt = Engine->HaltReason();
    Published.LineRate = LineRate;
    Published.FramesWritten = FramesWritten;
    Published.BytesWritten = BytesWritten;
    Published.UptimeS = nowS;
}

void CBoardRunner::RunnerMain() {
    const auto start = std::chrono::steady_clock::now();
    auto seconds = [&] {
        return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    };
    CLinePacer pacer;
    std::vector<uint8_t> out;
    size_t sent = 0;
    // Makes the first pass look up the rate, before anything is read or sent.
    double rateCheckS = -RATE_CHECK_S;
    uint8_t input[READ_CHUNK];
    // The board is up once the boot delay has passed since the line was
    // first opened; the analyzer's close and reopen at another rate do not
    // cut its power.
    const bool boots = Config.BootDelayS > 0.0;
    // Negative while the line has yet to be opened, then the time the board is up. Opened at 2 s
    // with a delay of 3 s, it becomes 5.
    double upAtS = boots ? -1.0 : 0.0;

    while (!StopRequested.load()) {
        const double now = seconds();
        if (now - rateCheckS >= RATE_CHECK_S) {
            rateCheckS = now;
            LineRate = Terminal->LineRate();
            Engine->SetLineRate(LineRate);
            pacer.SetRate(LineRate);
        }
        bool moved = false;
        if (upAtS < 0.0 && Terminal->TakeOpened()) upAtS = now + Config.BootDelayS;
        const int got = Terminal->Read(input, READ_CHUNK);
        // Bytes that arrive during boot are read and dropped; left in the terminal, they would
        // reach the source as stale commands later.
        if (got > 0 && (upAtS < 0.0 || now < upAtS)) {
            BytesWhileBooting += static_cast<uint64_t>(got);
            moved = true;
        } else if (got > 0) {
            Engine->Receive(input, got, now);
            moved = true;
        }

        const bool quiescing = QuiesceRequested.load();
        // The next frame is requested only once the last is out whole, so quiescing never cuts one
        // short.
        if (sent == out.size()) {
            out.clear();
            sent = 0;
            if (!quiescing) Engine->NextFrame(now, out);
        }
        bool lineFull = false;
        double waitS = 0.0;
        if (sent < out.size()) {
            const int remaining = static_cast<int>(out.size() - sent);
            const int allowed = Config.Paced ? pacer.Allowance(now) : INT_MAX;
            const int chunk = std::min(remaining, allowed);
            const int written = chunk > 0 ? Terminal->Write(out.data() + sent, chunk) : 0;
            if (written > 0) {
                sent += static_cast<size_t>(written);
                BytesWritten += static_cast<uint64_t>(written);
                if (Config.Paced) pacer.Spend(written);
                if (sent == out.size()) {
                    ++FramesWritten;
                    if (FrameTimes) FrameTimes->Record(out);
                }
                moved = true;
            } else if (chunk > 0) {
                // Pace allowed a write but the terminal took nothing, so the poll below also waits
                // for room.
                lineFull = true;
            } else {
                // With 100 bytes left this waits for 16, with 5 left for just those 5.
                waitS = pacer.SecondsUntil(std::min(remaining, PACED_CHUNK));
            }
        }
        // Comes before Drained is set, so a snapshot taken after a successful Quiesce includes the
        // last frame.
        Publish(now);
        if (quiescing && sent == out.size()) {
            {
                std::lock_guard lock(Mutex);
                Drained = true;
            }
            Quiesced.notify_all();
        }
        if (moved) continue;
        // The log's write goes out while the board would wait anyway.
        if (FrameTimes) FrameTimes->FlushIfDue();

        int waitMs = IDLE_WAIT_MS;
        // Rounded down and clamped: 0.0004 s gives 1 ms, as 0 would spin, and 0.05 s gives 10,
        // which keeps the stop flag and line rate checked.
        if (waitS > 0.0) waitMs = std::clamp(static_cast<int>(waitS * 1000.0), 1, 10);
        // POLLOUT is asked for only when the line was full; a writable terminal would otherwise
        // end each pacing wait at once.
        pollfd p{Terminal->MasterFd(), static_cast<short>(POLLIN | (lineFull ? POLLOUT : 0)), 0};
        ::poll(&p, 1, waitMs);
    }
}

}  // namespace tq::sim
