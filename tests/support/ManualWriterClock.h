// A writer clock that moves only when the test moves it, and tells when the
// writer is parked on it and until when.
#pragma once

#include <atomic>
#include <chrono>

#include "persistence/WriterClock.h"

namespace tq::test {

class CManualWriterClock : public IWriterClock {
public:
    Clock::time_point Now() override { return Clock::time_point(Clock::duration(Ticks.load())); }
    void WaitUntil(std::unique_lock<std::mutex>& lock, std::condition_variable& wake,
                   Clock::time_point deadline, const std::function<bool()>& stop) override {
        Until.store(deadline.time_since_epoch().count());
        Parked.fetch_add(1);
        while (!stop() && Now() < deadline) wake.wait_for(lock, std::chrono::milliseconds(1));
        Parked.fetch_sub(1);
    }

    void Set(Clock::duration sinceStart) { Ticks.store(sinceStart.count()); }
    bool WriterParked() const { return Parked.load() > 0; }
    Clock::duration ParkedUntil() const { return Clock::duration(Until.load()); }

private:
    std::atomic<Clock::rep> Ticks{0};
    std::atomic<Clock::rep> Until{0};
    std::atomic<int> Parked{0};
};

}  // namespace tq::test
