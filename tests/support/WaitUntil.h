// Polls a condition until it holds or the time is up: every wait in the
// tests has a deadline.
#pragma once

#include <chrono>
#include <functional>
#include <thread>

namespace tq::test {

inline bool WaitUntil(const std::function<bool()>& done, std::chrono::milliseconds timeout) {
    const auto end = std::chrono::steady_clock::now() + timeout;
    while (!done()) {
        if (std::chrono::steady_clock::now() >= end) return false;
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    return true;
}

}  // namespace tq::test
