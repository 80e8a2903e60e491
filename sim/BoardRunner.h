// A simulated board on a pseudo-terminal, in real time, on a thread of its
// own: the form the program runs and tests link against.
#pragma once

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <memory>
#include <mutex>
#include <string>
#include <thread>

#include "sim/BoardConfig.h"
#include "sim/BoardCounters.h"
#include "sim/SweepPlan.h"

namespace tq::sim {

class IBoardSource;
class CPseudoTerminal;
class CFrameTimeLog;

// What the board is doing, copied out under a lock.
struct CBoardSnapshot {
    CBoardCounters Counters;
    CSweepPlan Plan;
    int16_t RefLevel = 0;
    uint8_t AcqMode = 0;
    int LineRate = 0;
    bool Hearing = true;
    uint64_t FramesWritten = 0;  // frames handed whole to the line
    uint64_t BytesWritten = 0;
    double UptimeS = 0.0;
    std::string Note;  // what a played recording is doing
    std::string Halt;  // why it stopped playing for good, once it has
};

class CBoardRunner {
public:
    explicit CBoardRunner(const CBoardConfig& config);
    // Plays `source` on the line instead of the simulated board.
    CBoardRunner(const CBoardConfig& config, std::unique_ptr<IBoardSource> source);
    ~CBoardRunner();  // stops and joins
    CBoardRunner(const CBoardRunner&) = delete;
    CBoardRunner& operator=(const CBoardRunner&) = delete;

    // Opens the pseudo-terminal (and the link, when configured); false with a
    // reason when that fails.
    bool Open(std::string& error);
    const std::string& DevicePath() const;

    void Start();
    // Ends the thread and joins it; safe to call more than once.
    void Stop();
    // Stops producing frames, lets the one on the line finish, and returns
    // true once every produced byte is with the line. Resume undoes it.
    bool Quiesce(std::chrono::milliseconds timeout);
    void Resume();

    CBoardSnapshot Snapshot() const;

private:
    void RunnerMain();
    void Publish(double nowS);

    CBoardConfig Config;
    std::unique_ptr<CPseudoTerminal> Terminal;
    std::unique_ptr<IBoardSource> Engine;
    std::unique_ptr<CFrameTimeLog> FrameTimes;  // only with --frame-times
    std::thread Worker;
    std::atomic<bool> StopRequested{false};
    std::atomic<bool> QuiesceRequested{false};

    mutable std::mutex Mutex;
    std::condition_variable Quiesced;
    bool Drained = false;
    CBoardSnapshot Published;

    int LineRate = 0;
    uint64_t FramesWritten = 0;
    uint64_t BytesWritten = 0;
    uint64_t BytesWhileBooting = 0;
};

}  // namespace tq::sim
