// The clock a writer thread paces its writes by: the steady clock in the
// program; tests put a clock of their own in its place, so pacing is proved
// without depending on how fast the machine runs.
#pragma once

#include <chrono>
#include <condition_variable>
#include <functional>
#include <mutex>

namespace tq {

class IWriterClock {
public:
    using Clock = std::chrono::steady_clock;
    virtual ~IWriterClock() = default;
    virtual Clock::time_point Now() = 0;
    // Waits on wake (lock held) until the deadline or until stop() holds.
    virtual void WaitUntil(std::unique_lock<std::mutex>& lock, std::condition_variable& wake,
                           Clock::time_point deadline, const std::function<bool()>& stop) = 0;
};

class CSteadyWriterClock : public IWriterClock {
public:
    Clock::time_point Now() override { return Clock::now(); }
    void WaitUntil(std::unique_lock<std::mutex>& lock, std::condition_variable& wake,
                   Clock::time_point deadline, const std::function<bool()>& stop) override {
        wake.wait_until(lock, deadline, stop);
    }
};

}  // namespace tq
