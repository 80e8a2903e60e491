// Waits for a condition another thread makes true, up to a deadline: tests
// wait for what happened, never for a guessed time.
#pragma once

#include <chrono>
#include <functional>
#include <thread>

namespace tq::test {

inline bool WaitFor(const std::function<bool()>& done, std::chrono::milliseconds timeout) {
    const auto end = std::chrono::steady_clock::now() + timeout;
    while (!done()) {
        if (std::chrono::steady_clock::now() >= end) return false;
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
    return true;
}

}  // namespace tq::test
