// tarnquill-log on files that change or are no files: a log cut short while
// it is read (from another thread, and under a running csv in another
// process) ends as an incomplete file, never a signal; pipes and standard
// input are read once; FIFOs, devices and sockets are refused at once.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <csignal>
#include <cstring>
#include <future>
#include <string>
#include <thread>

#include "persistence/LogByteSource.h"
#include "support/BoundSocket.h"
#include "support/LogBuilder.h"
#include "support/LogFiles.h"
#include "support/LogToolRun.h"
#include "tools/LogReport.h"
#include "tools/LogSummary.h"

namespace tq {
namespace {

using namespace std::chrono_literals;
using test::CLogBuilder;
using test::CRun;
using test::RunTool;

// A recording of about `bytes` bytes: 800-point sweeps in two segments (each
// record 825 bytes), 20 sweeps and a status record a second, no closing record.
CLogBuilder LongRecording(size_t bytes) {
    CLogBuilder log({12, 18, 26, 12, 0, 0});
    std::vector<int16_t> levels(400, -1200);
    int second = 0;
    while (log.Size() < bytes) {
        for (int sweep = 0; sweep < 20; ++sweep) {
            log.Segment(48000, 800, 1, 1600, 48000, levels);
            log.Segment(48000, 800, 1, 1600, 48400, levels);
        }
        ++second;
        log.Status({12, 18, 26, 12, static_cast<uint8_t>(second / 60 % 60),
                    static_cast<uint8_t>(second % 60)});
    }
    return log;
}

// Reads the file as the tool does, but after the first read another thread
// cuts the file down to `cut` bytes, as a new recording under the same name
// would; the reader then meets the new end.
class CTruncatingSource : public ILogByteSource {
public:
    CTruncatingSource(CLogFdSource& file, std::string path, off_t cut)
        : File(file), Path(std::move(path)), CutTo(cut) {}
    long Read(uint8_t* buffer, size_t n) override {
        const long got = File.Read(buffer, n);
        if (!Done) {
            std::thread cutter([this] { Truncated = ::truncate(Path.c_str(), CutTo) == 0; });
            cutter.join();
            Done = true;
        }
        return got;
    }
    const std::string& Error() const override { return File.Error(); }
    bool Truncated = false;

private:
    CLogFdSource& File;
    std::string Path;
    off_t CutTo;
    bool Done = false;
};

TEST(LogStream, CheckOfAFileCutShortWhileItIsRead) {
    test::CTempFolder folder;
    const std::string path = folder.File("cut.qz");
    const CLogBuilder log = LongRecording(8u << 20);
    test::WriteBytes(path, log.Bytes);
    // Inside segment 1300, after 32 seconds' status records.
    const off_t record = 397 + 825 * 1300 + 19 * 32;
    ASSERT_EQ(log.Bytes[static_cast<size_t>(record)], 6);
    CLogFdSource file;
    std::string error;
    ASSERT_TRUE(file.Open(path, error)) << error;
    CTruncatingSource source(file, path, record + 100);
    CLogFileReader reader(source);
    const CLogSummary summary = SummariseLog(reader);
    ASSERT_TRUE(source.Truncated);
    EXPECT_EQ(LogCheckExit(summary), LOG_EXIT_INCOMPLETE);
    EXPECT_EQ(LogCheckText("cut.qz", summary),
              "cut.qz: incomplete, torn at offset " + std::to_string(record) +
                  ": the last record (message, 822 bytes) is cut off; readable up to there (1333 "
                  "whole records)\n");
}

// csv in a child process writes into a pipe the test drains slowly: after
// the first lines arrive the log is cut short under it.
TEST(LogStream, CsvOfAFileCutShortUnderAnotherProcess) {
    test::CTempFolder folder;
    const std::string path = folder.File("cut.qz");
    test::WriteBytes(path, LongRecording(16u << 20).Bytes);
    int out[2];
    int err[2];
    ASSERT_EQ(::pipe(out), 0);
    ASSERT_EQ(::pipe(err), 0);
    const pid_t child = ::fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        ::close(out[0]);
        ::close(err[0]);
        std::FILE* o = ::fdopen(out[1], "w");
        std::FILE* e = ::fdopen(err[1], "w");
        const int exit = RunLogTool({"csv", path}, o, e);
        std::fclose(o);
        std::fclose(e);
        _exit(exit);
    }
    ::close(out[1]);
    ::close(err[1]);
    char chunk[4096];
    ASSERT_GT(::read(out[0], chunk, sizeof chunk), 0);
    // The csv of 16 MB is far more than the pipe and the reader's buffer hold.
    ASSERT_EQ(::truncate(path.c_str(), 3000001), 0);
    while (::read(out[0], chunk, sizeof chunk) > 0) {
    }
    std::string text;
    for (ssize_t n; (n = ::read(err[0], chunk, sizeof chunk)) > 0;) text.append(chunk, n);
    ::close(out[0]);
    ::close(err[0]);
    int status = 0;
    ASSERT_EQ(::waitpid(child, &status, 0), child);
    ASSERT_TRUE(WIFEXITED(status)) << "ended by signal " << WTERMSIG(status);
    EXPECT_EQ(WEXITSTATUS(status), 0);
    EXPECT_NE(text.find("incomplete, torn at offset"), std::string::npos) << text;
}

// Standard input and an anonymous pipe give what the file gives.
TEST(LogStream, PipesAndStandardInputAreReadOnce) {
    // A command that stops reading early must fail the test, not kill it.
    std::signal(SIGPIPE, SIG_IGN);
    CLogBuilder log = LongRecording(200000);
    log.End();
    test::CTempFolder folder;
    const std::string path = folder.File("piped.qz");
    test::WriteBytes(path, log.Bytes);
    // Feeds the log into a fresh pipe from a thread; returns the read end.
    auto feed = [&log](std::thread& writer) {
        int ends[2];
        EXPECT_EQ(::pipe(ends), 0);
        writer = std::thread([&log, in = ends[1]] {
            size_t done = 0;
            while (done < log.Size()) {
                const ssize_t n = ::write(in, log.Bytes.data() + done, log.Size() - done);
                if (n <= 0) break;
                done += static_cast<size_t>(n);
            }
            ::close(in);
        });
        return ends[0];
    };
    for (const char* command : {"info", "check", "csv"}) {
        SCOPED_TRACE(command);
        const CRun fromFile = RunTool({command, path});
        ASSERT_EQ(fromFile.Exit, 0) << fromFile.Err;

        std::thread writer;
        const int pipe = feed(writer);
        const std::string name = "/proc/self/fd/" + std::to_string(pipe);
        const CRun fromPipe = RunTool({command, name});
        writer.join();
        ::close(pipe);

        const int stdinCopy = ::dup(STDIN_FILENO);
        const int input = feed(writer);
        ::dup2(input, STDIN_FILENO);
        ::close(input);
        const CRun fromStdin = RunTool({command, "-"});
        ::dup2(stdinCopy, STDIN_FILENO);
        ::close(stdinCopy);
        writer.join();

        for (const CRun* run : {&fromPipe, &fromStdin}) {
            EXPECT_EQ(run->Exit, 0) << run->Err;
            std::string expected = fromFile.Out;
            std::string got = run->Out;
            // Only the name differs.
            const std::string named = run == &fromPipe ? name : "-";
            for (size_t at; (at = expected.find(path)) != std::string::npos;) {
                expected.replace(at, path.size(), named);
            }
            EXPECT_EQ(got, expected);
        }
    }
}

// report (and plot) read the file twice: standard input redirected from a
// file serves, a pipe is refused with the reason.
TEST(LogStream, ReportTakesStandardInputOnlyFromAFile) {
    CLogBuilder log = LongRecording(50000);
    log.End();
    test::CTempFolder folder;
    const std::string path = folder.File("report.qz");
    test::WriteBytes(path, log.Bytes);
    const int stdinCopy = ::dup(STDIN_FILENO);
    const int file = ::open(path.c_str(), O_RDONLY);
    ::dup2(file, STDIN_FILENO);
    ::close(file);
    const CRun fromFile = RunTool({"report", "-"});
    int ends[2];
    ASSERT_EQ(::pipe(ends), 0);
    ::dup2(ends[0], STDIN_FILENO);
    ::close(ends[0]);
    const CRun fromPipe = RunTool({"report", "-"});
    ::close(ends[1]);
    ::dup2(stdinCopy, STDIN_FILENO);
    ::close(stdinCopy);
    EXPECT_EQ(fromFile.Exit, 0) << fromFile.Err;
    EXPECT_NE(fromFile.Out.find("Sweeps:          "), std::string::npos) << fromFile.Out;
    EXPECT_EQ(fromPipe.Exit, LOG_EXIT_UNREADABLE);
    EXPECT_EQ(fromPipe.Err,
              "tarnquill-log: cannot read -: not a regular file (plot and report read the file "
              "twice)\n");
}

// Bytes in memory handed out a few at a time, as a slow pipe would.
class CDribbleSource : public ILogByteSource {
public:
    explicit CDribbleSource(const std::vector<uint8_t>& bytes) : Bytes(bytes) {}
    long Read(uint8_t* buffer, size_t n) override {
        const size_t take = std::min({n, Bytes.size() - At, size_t{1} + At % 7});
        std::memcpy(buffer, Bytes.data() + At, take);
        At += take;
        return static_cast<long>(take);
    }
    const std::string& Error() const override { return None; }

private:
    const std::vector<uint8_t>& Bytes;
    size_t At = 0;
    std::string None;
};

// The streaming reader, fed a few bytes at a time, reads what the reader over
// memory reads, records and verdict alike, whole or damaged.
TEST(LogStream, StreamingReadsWhatMemoryReads) {
    CLogBuilder whole = LongRecording(300000);
    whole.End();
    std::vector<uint8_t> flipped = whole.Bytes;
    flipped[150000] ^= 0x10;
    std::vector<uint8_t> cut(whole.Bytes.begin(), whole.Bytes.begin() + 200001);
    for (const std::vector<uint8_t>* bytes : {&whole.Bytes, &flipped, &cut}) {
        CLogFileReader memory(bytes->data(), bytes->size());
        CDribbleSource dribble(*bytes);
        CLogFileReader stream(dribble);
        ASSERT_TRUE(memory.ReadHeader());
        ASSERT_TRUE(stream.ReadHeader());
        CLogRecord a;
        CLogRecord b;
        for (;;) {
            const bool more = memory.Next(a);
            ASSERT_EQ(stream.Next(b), more);
            if (!more) break;
            ASSERT_EQ(a.Offset, b.Offset);
            ASSERT_EQ(a.Type, b.Type);
            ASSERT_EQ(a.Length, b.Length);
            ASSERT_EQ(std::memcmp(a.Payload, b.Payload, a.Length), 0) << a.Offset;
        }
        EXPECT_EQ(stream.Ending(), memory.Ending());
        EXPECT_EQ(stream.FaultOffset(), memory.FaultOffset());
        EXPECT_EQ(stream.FaultText(), memory.FaultText());
        if (memory.Ending() != ELogEnding::Damaged) {
            EXPECT_EQ(stream.BytesSeen(), bytes->size());
        }
    }
}

TEST(LogStream, NonRegularFilesAreRefusedAtOnce) {
    test::CTempFolder folder;
    const std::string fifo = folder.File("fifo.qz");
    ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
    const test::CBoundSocket socket(folder.File("socket.qz"));
    ASSERT_TRUE(socket.Bound);
    struct CCase {
        std::string Path;
        std::string Err;
    } cases[] = {
        {fifo, "cannot read " + fifo + ": not a regular file\n"},
        {"/dev/null", "cannot read /dev/null: not a regular file\n"},
        {"/dev/zero", "cannot read /dev/zero: not a regular file\n"},
        {folder.File("socket.qz"),
         "cannot read " + folder.File("socket.qz") + ": not a regular file\n"},
        {folder.Path, "cannot read " + folder.Path + ": Is a directory\n"},
    };
    for (const CCase& c : cases) {
        for (const char* command : {"info", "check", "csv"}) {
            SCOPED_TRACE(c.Path + " " + command);
            auto run = std::async(std::launch::async, [&] { return RunTool({command, c.Path}); });
            if (run.wait_for(10s) != std::future_status::ready) {
                ADD_FAILURE() << "still blocked after 10 s";
                ::close(::open(fifo.c_str(), O_WRONLY | O_NONBLOCK));
                ::close(::open(fifo.c_str(), O_RDWR));  // a writer frees a blocked reader
            }
            const CRun result = run.get();
            EXPECT_EQ(result.Exit, LOG_EXIT_UNREADABLE);
            EXPECT_EQ(result.Err, std::string("tarnquill-log: ") + c.Err);
            EXPECT_EQ(result.Out, "");
        }
    }
}

}  // namespace
}  // namespace tq
