// What tarnquill-record tells while it records: on a terminal one progress
// line, rewritten each second; otherwise one line a minute, as a service's
// journal wants it; nothing but faults with --quiet.
#pragma once

#include <chrono>
#include <cstdint>
#include <cstdio>
#include <string>

namespace tq {

struct CRecordSnapshot {
    std::chrono::steady_clock::duration Elapsed{};
    uint64_t Sweeps = 0;
    uint64_t Bytes = 0;  // of every file so far
    std::string File;
    std::string Board;  // the board's state in a few words
};

class CRecordProgress {
public:
    CRecordProgress(std::FILE* err, bool terminal, bool quiet)
        : Err(err), Terminal(terminal), Quiet(quiet) {}

    // Once a second.
    void Tick(const CRecordSnapshot& now);
    // A file got its closing record.
    void Closed(const std::string& path);

    // "00:01:05, 120 sweeps, 1.2 MB, sweeping"
    static std::string Line(const CRecordSnapshot& now);

private:
    void EndLine();

    std::FILE* Err;
    bool Terminal;
    bool Quiet;
    bool LineShown = false;
    int64_t LastMinute = 0;
};

}  // namespace tq
