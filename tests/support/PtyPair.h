// A pseudo-terminal pair as a real line: the code under test opens the
// device path, the test plays the far end on the controlling side.
#pragma once

#include <fcntl.h>
#include <poll.h>
#include <stdlib.h>
#include <termios.h>
#include <unistd.h>

#include <chrono>
#include <cstdint>
#include <string>
#include <thread>
#include <vector>

namespace tq::test {

class CPtyPair {
public:
    CPtyPair() {
        Master = ::posix_openpt(O_RDWR | O_NOCTTY | O_NONBLOCK);
        if (Master >= 0 && ::grantpt(Master) == 0 && ::unlockpt(Master) == 0) {
            Path = ::ptsname(Master);
        }
    }
    ~CPtyPair() { CloseMaster(); }
    CPtyPair(const CPtyPair&) = delete;
    CPtyPair& operator=(const CPtyPair&) = delete;

    bool Ok() const { return Master >= 0 && !Path.empty(); }
    const std::string& DevicePath() const { return Path; }
    int MasterFd() const { return Master; }

    void CloseMaster() {
        if (Master >= 0) ::close(Master);
        Master = -1;
    }

    void Write(const std::vector<uint8_t>& bytes) const {
        size_t done = 0;
        while (done < bytes.size()) {
            const ssize_t n = ::write(Master, bytes.data() + done, bytes.size() - done);
            if (n > 0) {
                done += static_cast<size_t>(n);
            } else {
                pollfd p{Master, POLLOUT, 0};
                ::poll(&p, 1, 10);
            }
        }
    }

    // Reads until `count` bytes arrived or the time is up.
    std::vector<uint8_t> Read(size_t count, std::chrono::milliseconds timeout) const {
        std::vector<uint8_t> out;
        const auto end = std::chrono::steady_clock::now() + timeout;
        while (out.size() < count && std::chrono::steady_clock::now() < end) {
            uint8_t buffer[512];
            const ssize_t n = ::read(Master, buffer, sizeof buffer);
            if (n > 0) {
                out.insert(out.end(), buffer, buffer + n);
            } else {
                pollfd p{Master, POLLIN, 0};
                ::poll(&p, 1, 5);
            }
        }
        return out;
    }

    // The line settings the far end sees (the device's termios).
    termios Settings() const {
        termios tio{};
        ::tcgetattr(Master, &tio);
        return tio;
    }

private:
    int Master = -1;
    std::string Path;
};

}  // namespace tq::test
