// --frame-times FILE: when each frame's last byte went to the line, on
// CLOCK_MONOTONIC, so a script can line the frames up with what the analyzer
// shows. One text line a frame: "<nanoseconds> <frame type>". Written through
// a buffer and flushed only while the board waits anyway, so the log never
// holds up a byte on the line.
#pragma once

#include <cstdint>
#include <cstdio>
#include <string>
#include <vector>

namespace tq::sim {

class CFrameTimeLog {
public:
    CFrameTimeLog() = default;
    ~CFrameTimeLog();  // flushes and closes
    CFrameTimeLog(const CFrameTimeLog&) = delete;
    CFrameTimeLog& operator=(const CFrameTimeLog&) = delete;

    // Creates or truncates the file; false with a reason when it cannot.
    bool Open(const std::string& path, std::string& error);
    // The frame whose wire bytes are `wire` (junk before it allowed) was just
    // handed whole to the line.
    void Record(const std::vector<uint8_t>& wire);
    // Writes out what is buffered when a second has passed since the last time.
    void FlushIfDue();

private:
    FILE* File = nullptr;
    int64_t LastFlushNs = 0;
};

}  // namespace tq::sim
