// A recording played in the analyzer's own process, behind the same seam as
// the serial line: the receiver thread writes its commands into the replay
// and reads the replay's frames as they come due, waking on a timer
// descriptor set for the next one, so it sleeps between frames as it does on
// a line. The UI thread pauses, steps and reads the status; one lock keeps
// the two apart.
#pragma once

#include <functional>
#include <memory>
#include <mutex>
#include <vector>

#include "link/BytePipe.h"
#include "link/ReplaySource.h"

namespace tq {

class CReplayPipe : public IBytePipe {
public:
    // Seconds on a steady clock; the default is the monotonic clock the
    // timer descriptor runs on.
    using Clock = std::function<double()>;

    explicit CReplayPipe(std::unique_ptr<CReplaySource> source, Clock clock = {});
    ~CReplayPipe() override;
    CReplayPipe(const CReplayPipe&) = delete;
    CReplayPipe& operator=(const CReplayPipe&) = delete;

    bool IsOpen() const override { return true; }
    int BytesWaiting() override;
    int ReadBytes(uint8_t* buffer, int count) override;
    // Every command is taken whole at once: the replay answers it at once.
    int WriteBytes(const uint8_t* buffer, int count) override;
    int PollHandle() const override { return Timer; }

    void TogglePause();
    void Step(double seconds);
    // Also looks at the file's size, once a second at most.
    CReplayStatus Status();
    const CReplayOptions& Options() const { return Options_; }

private:
    double Now() const;
    // Moves what is due into Pending; sets the timer for what comes next.
    void Refill(double nowS);
    void WakeReaderNow();

    std::mutex Mutex;
    std::unique_ptr<CReplaySource> Source;
    const CReplayOptions Options_;
    Clock ClockNow;
    int Timer = -1;  // timerfd on CLOCK_MONOTONIC
    std::vector<uint8_t> Pending;
    size_t PendingRead = 0;
};

}  // namespace tq
