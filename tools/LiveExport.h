// tarnquill-record --db: the rows of the recording written live, on a
// thread of its own, committed once a second. The file stays the record of
// truth: a database that is down is retried every few seconds with the rows
// kept meanwhile (up to a bound, past which the oldest are dropped and
// `tarnquill-log export` of the file adds them later), and nothing here can
// hold up the recording.
#pragma once

#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <cstdio>
#include <deque>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "database/SweepDatabase.h"
#include "persistence/LogSweeps.h"

namespace tq {

class CLiveExport {
public:
    // retry: how long a database that failed is left alone.
    CLiveExport(const std::string& url, std::FILE* err,
                std::chrono::milliseconds retry = std::chrono::seconds(10));
    ~CLiveExport();  // Stop
    CLiveExport(const CLiveExport&) = delete;
    CLiveExport& operator=(const CLiveExport&) = delete;

    // Any thread, in the order the records reach the file. A new file (its
    // header is written), empty: the recording ended.
    void OnFile(const std::string& path);
    void OnRecord(uint8_t type, const uint8_t* body, int length);
    void OnTimeMark(uint32_t number);
    // Commits what it can and ends the thread.
    void Stop();

private:
    struct CItem {
        enum class EKind { File, Segment, TimeMark } Kind = EKind::File;
        double Seconds = 0.0;
        std::string Path;
        uint8_t Type = 0;
        std::vector<uint8_t> Body;
        uint32_t Number = 0;
    };
    struct COwnedSweep {
        CSweepRow Row;
        std::vector<int16_t> Levels;
    };
    // The rows of one recording not yet committed.
    struct CBatch {
        CRecordingRow Recording;
        bool Readable = false;  // its header was read
        std::vector<COwnedSweep> Sweeps;
        std::vector<CTimeMarkRow> Marks;
    };

    void Push(CItem item);
    void Main();
    void Take(CItem& item);
    bool Flush();
    void Report(const std::string& text);

    CDatabaseUrl Url;
    std::string Shown;
    std::FILE* Err;
    std::chrono::milliseconds RetryInterval;

    std::mutex Lock;
    std::condition_variable Wake;
    std::deque<CItem> Items;
    bool StopRequested = false;
    std::thread Worker;

    // Worker thread only.
    std::unique_ptr<ISweepDatabase> Db;
    std::deque<CBatch> Batches;
    CLogSweepAssembler Assembler;
    uint64_t SweepIndex = 0;
    uint64_t MarkIndex = 0;
    size_t KeptRows = 0;
    bool Down = false;
};

// Seconds since 2000-01-01 00:00:00 of the local clock, as the log's stamps.
double LocalSecondsNow();

}  // namespace tq
