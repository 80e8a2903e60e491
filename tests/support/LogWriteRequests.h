// The UI thread's message queue reduced to the posted log-write requests, for
// tests and benchmarks that write a log the way the main frame does.
#pragma once

#include <condition_variable>
#include <cstdint>
#include <mutex>

#include "engine/MainWindowPoster.h"

namespace tq::test {

class CLogWriteRequests : public IMainWindowPoster {
public:
    void PostToMainWindow(uint32_t message, uintptr_t) override {
        if (message != WM_APP_LOG_WRITE) return;
        {
            std::lock_guard hold(Mutex);
            ++Posted;
        }
        Ready.notify_one();
    }
    // Waits up to `timeout` for requests; returns how many arrived since the
    // last call (0 when none came, or once stopped with none left).
    template <typename Duration>
    uint64_t Take(Duration timeout) {
        std::unique_lock hold(Mutex);
        Ready.wait_for(hold, timeout, [&] { return Posted > Taken || Stopped; });
        const uint64_t n = Posted - Taken;
        Taken = Posted;
        return n;
    }
    void Stop() {
        {
            std::lock_guard hold(Mutex);
            Stopped = true;
        }
        Ready.notify_one();
    }
    bool IsStopped() {
        std::lock_guard hold(Mutex);
        return Stopped;
    }

private:
    std::mutex Mutex;
    std::condition_variable Ready;
    uint64_t Posted = 0;
    uint64_t Taken = 0;
    bool Stopped = false;
};

}  // namespace tq::test
