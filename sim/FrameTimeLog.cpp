#include "sim/FrameTimeLog.h"

#include <cerrno>
#include <cstring>
#include <ctime>

#include "link/FrameFormat.h"

namespace tq::sim {

namespace {

constexpr int64_t FLUSH_INTERVAL_NS = 1'000'000'000;
// Room for well over a second of frames at the fastest line rate.
constexpr size_t LOG_BUFFER_BYTES = 1 << 16;

int64_t MonotonicNs() {
    timespec t{};
    clock_gettime(CLOCK_MONOTONIC, &t);
    return static_cast<int64_t>(t.tv_sec) * 1'000'000'000 + t.tv_nsec;
}

// The type byte follows the first start marker; junk never holds a lead byte.
int FrameType(const std::vector<uint8_t>& wire) {
    for (size_t k = 0; k + 2 < wire.size(); ++k) {
        if (wire[k] == FRAME_LEAD && wire[k + 1] == FRAME_START) return wire[k + 2];
    }
    return -1;
}

}  // namespace

CFrameTimeLog::~CFrameTimeLog() {
    if (File != nullptr) std::fclose(File);
}

bool CFrameTimeLog::Open(const std::string& path, std::string& error) {
    File = std::fopen(path.c_str(), "w");
    if (File == nullptr) {
        error = "cannot write frame times to " + path + ": " + std::strerror(errno);
        return false;
    }
    std::setvbuf(File, nullptr, _IOFBF, LOG_BUFFER_BYTES);
    LastFlushNs = MonotonicNs();
    return true;
}

void CFrameTimeLog::Record(const std::vector<uint8_t>& wire) {
    if (File == nullptr) return;
    std::fprintf(File, "%lld %d\n", static_cast<long long>(MonotonicNs()), FrameType(wire));
}

void CFrameTimeLog::FlushIfDue() {
    if (File == nullptr) return;
    const int64_t now = MonotonicNs();
    if (now - LastFlushNs < FLUSH_INTERVAL_NS) return;
    LastFlushNs = now;
    std::fflush(File);
}

}  // namespace tq::sim
