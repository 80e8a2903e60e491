// A recording killed with SIGKILL while the simulated board floods the line:
// the file is readable up to its last whole record, and no segment the board
// sent before that record is missing from it.
#include <gtest/gtest.h>
#include <poll.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <thread>

#include "engine/AnalyzerState.h"
#include "engine/Commands.h"
#include "link/CommandLink.h"
#include "link/DispatchSink.h"
#include "link/ReceiverThread.h"
#include "link/SerialLine.h"
#include "persistence/LogFileMapping.h"
#include "persistence/LogRecords.h"
#include "persistence/LogSweeps.h"
#include "persistence/LogWriter.h"
#include "sim/BoardRunner.h"
#include "support/LogFiles.h"
#include "support/LogWriteRequests.h"
#include "support/RecordingMessageBox.h"
#include "tools/LogReport.h"
#include "tools/LogSummary.h"
#include "tools/LogTool.h"

namespace tq {
namespace {

using namespace std::chrono_literals;

// The analyzer's recording chain in a process of its own, until it is killed:
// receiver thread, dispatcher, log writer, and a UI loop that writes each
// posted record and a status record every second.
[[noreturn]] void RecordUntilKilled(const std::string& device, const std::string& path,
                                    int readyPipe) {
    auto state = std::make_unique<CAnalyzerState>();
    test::CLogWriteRequests requests;
    state->MainWindow = &requests;
    test::CRecordingMessageBox messages;
    CLogWriter writer(path);
    if (writer.Open(*state, messages) != 0) _exit(3);
    CDispatchSink sink(*state);
    CReceiverThread receiver(sink);
    CCommandLink link(*state, receiver);
    CSerialLine line(LINE_RATE_FAST, device, messages);
    state->Transport = &link;
    state->LogWriter = &writer;
    state->Logging = 1;
    receiver.Start(&line);
    RequestFirmware(*state);
    bool told = false;
    auto nextStatus = std::chrono::steady_clock::now() + 1s;
    for (;;) {
        const uint64_t n = requests.Take(50ms);
        CStateLockGuard hold(state->SweepLock);
        for (uint64_t k = 0; k < n; ++k) writer.WritePending();
        if (std::chrono::steady_clock::now() >= nextStatus) {
            uint8_t status[LOG_STATUS_BYTES];
            BuildStatusPayload(*state, status);
            writer.WriteRecord(LOG_STATUS, status, LOG_STATUS_BYTES);
            writer.Sync();
            nextStatus += 1s;
        }
        if (!told && writer.RecordCount() > 2000) {
            told = true;
            const char ready = 1;
            if (::write(readyPipe, &ready, 1) != 1) _exit(4);
        }
    }
}

TEST(KilledRecording, IsReadableUpToItsLastWholeRecord) {
    test::CTempFolder folder;
    const std::string path = folder.File("killed.qz");
    // The child is forked before any thread runs here, so it starts clean.
    int pathPipe[2];
    int ready[2];
    ASSERT_EQ(::pipe(pathPipe), 0);
    ASSERT_EQ(::pipe(ready), 0);
    std::fflush(nullptr);
    const pid_t child = ::fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        ::close(pathPipe[1]);
        ::close(ready[0]);
        char device[256] = {};
        size_t n = 0;
        while (n + 1 < sizeof device && ::read(pathPipe[0], device + n, 1) == 1 && device[n] != 0) {
            ++n;
        }
        device[n] = 0;
        RecordUntilKilled(device, path, ready[1]);
    }
    ::close(pathPipe[0]);
    ::close(ready[1]);

    sim::CBoardConfig config;
    config.Paced = false;
    sim::CBoardRunner board(config);
    std::string error;
    const bool opened = board.Open(error);
    if (opened) board.Start();
    const std::string device = opened ? board.DevicePath() : std::string();
    const bool told = ::write(pathPipe[1], device.c_str(), device.size() + 1) ==
                      static_cast<ssize_t>(device.size() + 1);
    ::close(pathPipe[1]);
    char got = 0;
    pollfd wait{ready[0], POLLIN, 0};
    const bool recording =
        opened && told && ::poll(&wait, 1, 20000) == 1 && ::read(ready[0], &got, 1) == 1;
    ::close(ready[0]);
    if (recording) std::this_thread::sleep_for(300ms);
    ::kill(child, SIGKILL);
    int status = 0;
    ::waitpid(child, &status, 0);
    board.Stop();
    ASSERT_TRUE(opened) << error;
    ASSERT_TRUE(recording) << "the recorder ended early, status " << status;
    ASSERT_TRUE(WIFSIGNALED(status));

    CLogFileMapping file;
    ASSERT_TRUE(file.Open(path, error)) << error;
    const CLogSummary summary = SummariseLog(file.Data(), file.Size());
    EXPECT_EQ(LogCheckExit(summary), LOG_EXIT_INCOMPLETE) << LogCheckText(path, summary);
    EXPECT_TRUE(summary.Ending == ELogEnding::Unclosed || summary.Ending == ELogEnding::Torn);
    EXPECT_GT(summary.Sweeps, 10u);
    // The bring-up's replies are in it: firmware, serial number, bands, acquisition.
    for (int type : {1, 2, 8, 3}) EXPECT_EQ(summary.ByType[type], 1u) << type;
    EXPECT_EQ(RunLogTool({"check", path}, stdout, stderr), LOG_EXIT_INCOMPLETE);

    // Every segment follows on from the one before: none went missing.
    CLogFileReader reader(file.Data(), file.Size());
    ASSERT_TRUE(reader.ReadHeader());
    CLogRecord record;
    uint32_t expected = 0;
    bool started = false;
    uint64_t segments = 0;
    while (reader.Next(record)) {
        CLogSegment segment;
        if (!ReadLogSegment(record.Type, record.Payload, record.Length, segment)) continue;
        const uint32_t index = (segment.FirstBin - segment.Plan.StartBin) / segment.Plan.Stride;
        if (index == 0) started = true;
        if (!started) continue;
        ASSERT_EQ(index, expected) << "at offset " << record.Offset;
        expected = index + segment.Points == segment.Plan.Bins ? 0 : index + segment.Points;
        ++segments;
    }
    EXPECT_GT(segments, 20u);
}

}  // namespace
}  // namespace tq
