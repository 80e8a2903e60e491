// Waits for a condition with a deadline, so a test whose condition never
// comes fails with a message instead of hanging the whole run.
#pragma once
#include <chrono>
#include <thread>

namespace tq::test {

// True once done() holds; false when the deadline passed first.
template <class Done>
bool WaitUntil(Done done, std::chrono::milliseconds deadline,
               std::chrono::milliseconds step = std::chrono::milliseconds(5)) {
    const auto end = std::chrono::steady_clock::now() + deadline;
    while (!done()) {
        if (std::chrono::steady_clock::now() >= end) return false;
        std::this_thread::sleep_for(step);
    }
    return true;
}

}  // namespace tq::test
