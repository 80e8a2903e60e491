// Collects the frames the receiver thread hands over, for tests to wait on.
#pragma once

#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <functional>
#include <mutex>
#include <vector>

#include "link/FrameSink.h"

namespace tq::test {

struct CFrame {
    uint8_t Type;
    std::vector<uint8_t> Body;
    bool operator==(const CFrame&) const = default;
};

class CRecordingFrameSink : public IFrameSink {
public:
    void OnFrame(uint8_t type, const uint8_t* body, int length) override {
        {
            std::lock_guard lock(Mutex);
            Frames.push_back({type, std::vector<uint8_t>(body, body + length)});
        }
        if (OnEach) OnEach(type);
        Arrived.notify_all();
    }

    bool WaitFor(size_t count, std::chrono::milliseconds timeout) {
        std::unique_lock lock(Mutex);
        return Arrived.wait_for(lock, timeout, [&] { return Frames.size() >= count; });
    }
    std::vector<CFrame> Received() const {
        std::lock_guard lock(Mutex);
        return Frames;
    }

    // Runs on the receiver thread after each frame is recorded.
    std::function<void(uint8_t type)> OnEach;

private:
    mutable std::mutex Mutex;
    std::condition_variable Arrived;
    std::vector<CFrame> Frames;
};

}  // namespace tq::test
