// A line held in memory: the test feeds what the board would send and reads
// back everything the program wrote. Its poll descriptor (an eventfd) is
// readable while fed bytes wait, so the receiver thread sleeps on it as on a
// real line.
#pragma once

#include <sys/eventfd.h>
#include <unistd.h>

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
    CMemoryPipe() : Ready(::eventfd(0, EFD_NONBLOCK | EFD_CLOEXEC)) {}
    ~CMemoryPipe() override { ::close(Ready); }
    CMemoryPipe(const CMemoryPipe&) = delete;
    CMemoryPipe& operator=(const CMemoryPipe&) = delete;

    bool IsOpen() const override { return Open.load(); }
    int PollHandle() const override { return Ready; }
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
        if (Inbound.empty()) Drain();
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
        const uint64_t one = 1;
        (void)!::write(Ready, &one, sizeof one);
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
    void Drain() {
        uint64_t count = 0;
        (void)!::read(Ready, &count, sizeof count);
    }

    const int Ready;
    mutable std::mutex Mutex;
    std::deque<uint8_t> Inbound;
    std::vector<uint8_t> Outbound;
    std::vector<std::vector<uint8_t>> Writes;
};

}  // namespace tq::test
