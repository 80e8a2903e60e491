// tarnquill-record run as people run it, against a simulated board on a
// pseudo-terminal: the program started with its stderr caught in a file,
// waits with deadlines on what its log shows, and the log read back as the
// sequence of its records.
#pragma once

#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <functional>
#include <iterator>
#include <string>
#include <thread>
#include <vector>

#include "persistence/LogFileMapping.h"
#include "persistence/LogFileReader.h"
#include "persistence/LogSweeps.h"
#include "sim/BoardRunner.h"
#include "support/LogFiles.h"
#include "support/WaitUntil.h"
#include "tools/LogSummary.h"
#include "tools/LogTool.h"

extern char** environ;

namespace tq::test {

// One record of a log, with the segment fields of a segment.
struct CRecordSeen {
    uint8_t Type = 0;
    bool Segment = false;
    CLogSegment Fields;
    CLogStamp Stamp;  // of a status record
};

struct CLogSeen {
    CLogSummary Summary;
    std::vector<CRecordSeen> Records;  // after the header
    uint64_t Segments = 0;
    uint64_t Statuses = 0;
};

inline CLogSeen ReadLog(const std::string& path) {
    CLogSeen seen;
    CLogFileMapping file;
    std::string error;
    if (!file.Open(path, error)) return seen;
    seen.Summary = SummariseLog(file.Data(), file.Size());
    CLogFileReader reader(file.Data(), file.Size());
    if (!reader.ReadHeader()) return seen;
    CLogRecord record;
    while (reader.Next(record)) {
        CRecordSeen r;
        r.Type = record.Type;
        r.Segment = ReadLogSegment(record.Type, record.Payload, record.Length, r.Fields);
        r.Fields.Levels = nullptr;  // the mapping goes
        if (record.Type == LOG_STATUS) r.Stamp = CLogFileReader::StampAt(record.Payload);
        seen.Segments += r.Segment ? 1 : 0;
        seen.Statuses += record.Type == LOG_STATUS ? 1 : 0;
        seen.Records.push_back(r);
    }
    return seen;
}

// A simulated board at the line rate on a pseudo-terminal reached by a
// symbolic link that stays put when the board is replaced.
class CLinkedBoard {
public:
    explicit CLinkedBoard(std::string link) : Link(std::move(link)) {}
    bool Start(std::string& error) {
        sim::CBoardConfig config;
        config.LinkPath = Link;
        config.Quiet = true;
        Board = std::make_unique<sim::CBoardRunner>(config);
        if (!Board->Open(error)) return false;
        Board->Start();
        return true;
    }
    void Stop() { Board.reset(); }
    const std::string Link;

private:
    std::unique_ptr<sim::CBoardRunner> Board;
};

class CRecorderProcess {
public:
    CRecorderProcess(const std::vector<std::string>& args, const std::string& errPath) {
        std::vector<std::string> all{TQ_RECORD_PROGRAM};
        all.insert(all.end(), args.begin(), args.end());
        std::vector<char*> argv;
        for (std::string& a : all) argv.push_back(a.data());
        argv.push_back(nullptr);
        posix_spawn_file_actions_t actions;
        posix_spawn_file_actions_init(&actions);
        posix_spawn_file_actions_addopen(&actions, 2, errPath.c_str(), O_WRONLY | O_CREAT | O_TRUNC,
                                         0644);
        posix_spawn_file_actions_addopen(&actions, 1, "/dev/null", O_WRONLY, 0);
        if (::posix_spawn(&Pid, argv[0], &actions, nullptr, argv.data(), environ) != 0) Pid = -1;
        posix_spawn_file_actions_destroy(&actions);
    }
    ~CRecorderProcess() {
        if (Pid > 0 && !Ended) {
            ::kill(Pid, SIGKILL);
            ::waitpid(Pid, nullptr, 0);
        }
    }
    bool Running() const { return Pid > 0 && !Ended; }
    void Signal(int number) const { ::kill(Pid, number); }
    // The exit status, or -1 when it had not ended by the deadline.
    int Wait(std::chrono::seconds timeout) {
        const auto end = std::chrono::steady_clock::now() + timeout;
        while (!Ended) {
            int status = 0;
            if (::waitpid(Pid, &status, WNOHANG) == Pid) {
                Ended = true;
                Status = WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
                break;
            }
            if (std::chrono::steady_clock::now() >= end) return -1;
            std::this_thread::sleep_for(std::chrono::milliseconds(20));
        }
        return Status;
    }

private:
    pid_t Pid = -1;
    bool Ended = false;
    int Status = -1;
};

// Waits for `done` on the log, re-read every 100 ms; false at the deadline.
inline bool WaitForLog(const std::string& path, const std::function<bool(const CLogSeen&)>& done,
                       std::chrono::seconds timeout) {
    return WaitUntil([&] { return done(ReadLog(path)); }, timeout, std::chrono::milliseconds(100));
}

inline std::string FileText(const std::string& path) {
    std::ifstream in(path);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// What `tarnquill-log export LOG --db URL` says on standard output; the
// exit status must be 0.
inline std::string ExportSays(const std::string& log, const std::string& url) {
    char* text = nullptr;
    size_t size = 0;
    std::FILE* out = open_memstream(&text, &size);
    EXPECT_EQ(RunLogTool({"export", log, "--db", url}, out, stderr), 0);
    std::fclose(out);
    std::string said(text, size);
    std::free(text);
    return said;
}

}  // namespace tq::test
