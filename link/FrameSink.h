// Where the receiver thread hands each complete frame: the dispatcher in the
// program, a recorder in tests. A sink may also ask to be called back at a
// time of its own (a reply that is overdue), on the receiver thread.
#pragma once

#include <chrono>
#include <cstdint>
#include <optional>

namespace tq {

class IFrameSink {
public:
    virtual ~IFrameSink() = default;
    virtual void OnFrame(uint8_t type, const uint8_t* body, int length) = 0;
    // Read before the thread sleeps; it wakes by then at the latest.
    virtual std::optional<std::chrono::steady_clock::time_point> NextDeadline() {
        return std::nullopt;
    }
    // The time NextDeadline gave has come.
    virtual void OnDeadline() {}
};

}  // namespace tq
