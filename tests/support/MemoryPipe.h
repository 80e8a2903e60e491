// A line held in memory: the test feeds what the board would send and reads
// back everything the program wrote.
#pragma once

#include <atomic>
#include <cstdint>
#include <cstring>
#include <deque>
#include <mutex>
#include <vector>

#include "link/BytePipe.h"

namespace tq::test {

class CMemoryPipe : public IBytePipe {
public:
    bool IsOpen() const override { return Open.load(); }
    int BytesWaiting() override {
        std::lock_guard lock(Mutex);
        return static_cast<int>(Inbound.size());
    }
    int ReadBytes(uint8_t* buffer, int count) override {
        std::lock_guard lock(Mutex);
        int n = 0;
        while (n < count && !Inbound.empty()) {
            buffer[n++] = Inbound.front();
            Inbound.pop_front();
        }
        return n;
    }
    int WriteBytes(const uint8_t* buffer, int count) override {
        std::lock_guard lock(Mutex);
        Outbound.insert(Outbound.end(), buffer, buffer + count);
        Writes.emplace_back(buffer, buffer + count);
        return count;
    }

    void Feed(const std::vector<uint8_t>& bytes) {
        std::lock_guard lock(Mutex);
        Inbound.insert(Inbound.end(), bytes.begin(), bytes.end());
    }
    std::vector<uint8_t> Written() const {
        std::lock_guard lock(Mutex);
        return Outbound;
    }
    std::vector<std::vector<uint8_t>> WriteCalls() const {
        std::lock_guard lock(Mutex);
        return Writes;
    }

    std::atomic<bool> Open{true};

private:
    mutable std::mutex Mutex;
    std::deque<uint8_t> Inbound;
    std::vector<uint8_t> Outbound;
    std::vector<std::vector<uint8_t>> Writes;
};

}  // namespace tq::test
