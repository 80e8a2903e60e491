// Recordings onto real file systems that run out of room: a small memory
// file system that fills up, and a file that grows past the largest size the
// process may write. The recording stops, the file keeps its whole records
// with a closing record that counts the lost ones, and `check` does not call
// it sound.
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <string>

#include "engine/AnalyzerState.h"
#include "persistence/LogWriter.h"
#include "support/ChildProcess.h"
#include "support/LogFiles.h"
#include "support/RecordingMessageBox.h"
#include "tools/LogReport.h"
#include "tools/LogTool.h"

namespace tq {
namespace {

// What the recording in the child saw, written to a file the parent reads.
struct CFullRun {
    int Error = 0;
    unsigned long long Kept = 0;
    unsigned Lost = 0;
    bool RoomGivenBack = false;
};

// Records numbered messages into `path` until the writer stops by itself,
// closes, and copies the file to `copy` for the parent.
int RecordUntilStopped(const std::string& path, const std::string& copy,
                       const std::string& result) {
    auto state = std::make_unique<CAnalyzerState>();
    test::CRecordingMessageBox messages;
    CLogWriter writer(path);
    if (writer.Open(*state, messages) != 0) return 3;
    const std::vector<uint8_t> body = test::CheckedBody(6, 1000);
    for (int i = 0; i < 100000 && writer.FailureError() == 0; ++i) {
        writer.SetPending(6, body.data(), static_cast<int>(body.size()));
        if (i % 16 == 0) writer.WaitUntilWritten();
    }
    writer.Close();
    struct stat info {};
    if (::stat(path.c_str(), &info) != 0) return 4;
    // Room kept ahead of the end is gone once the file is closed.
    const bool givenBack =
        uint64_t(info.st_blocks) * 512 <= (uint64_t(info.st_size) + 4095) / 4096 * 4096;
    test::WriteBytes(copy, test::FileBytes(path));
    std::FILE* out = std::fopen(result.c_str(), "w");
    if (out == nullptr) return 5;
    std::fprintf(out, "%d %llu %u %d\n", writer.FailureError(),
                 static_cast<unsigned long long>(writer.GetLength()), writer.LostRecords(),
                 givenBack ? 1 : 0);
    std::fclose(out);
    return 0;
}

CFullRun ReadResult(const std::string& path) {
    CFullRun run;
    int given = 0;
    std::FILE* in = std::fopen(path.c_str(), "r");
    if (in == nullptr) return run;
    if (std::fscanf(in, "%d %llu %u %d", &run.Error, &run.Kept, &run.Lost, &given) != 4)
        run.Error = -1;
    std::fclose(in);
    run.RoomGivenBack = given != 0;
    return run;
}

// What `tarnquill-log check` says of the file, and its exit status.
std::pair<int, std::string> Check(const std::string& path) {
    char* text = nullptr;
    size_t size = 0;
    std::FILE* out = ::open_memstream(&text, &size);
    const int exit = RunLogTool({"check", path}, out, out);
    std::fclose(out);
    std::string said(text, size);
    std::free(text);
    return {exit, said};
}

void ExpectStoppedAndNotSound(const CFullRun& run, int error, const std::string& copy) {
    EXPECT_EQ(run.Error, error);
    EXPECT_GE(run.Lost, 1u);
    const test::CReadBack back = test::ReadBack(copy);
    EXPECT_EQ(back.Bytes.size(), run.Kept);
    // Whole records, then the closing record that counts more than the file holds.
    ASSERT_EQ(back.Ending, ELogEnding::Damaged) << back.Fault;
    EXPECT_EQ(back.FaultOffset + 7, back.Bytes.size());
    const auto [exit, said] = Check(copy);
    EXPECT_EQ(exit, LOG_EXIT_DAMAGED) << said;
    EXPECT_EQ(said.find("sound"), std::string::npos) << said;
}

TEST(FullDiskRecording, ASmallFileSystemFillsUp) {
    test::CTempFolder folder;
    const std::string mount = folder.File("small");
    ASSERT_EQ(::mkdir(mount.c_str(), 0700), 0);
    const std::string copy = folder.File("kept.qz");
    const std::string result = folder.File("result");
    const int status = test::RunInChild(
        [&] { return RecordUntilStopped(mount + "/survey.qz", copy, result); }, mount, 256 * 1024);
    if (status == test::CHILD_SKIPPED) GTEST_SKIP() << "no memory file system can be mounted here";
    ASSERT_EQ(status, 0);
    const CFullRun run = ReadResult(result);
    ExpectStoppedAndNotSound(run, ENOSPC, copy);
    EXPECT_TRUE(run.RoomGivenBack);
    // Nearly all of the file system went into the file.
    EXPECT_GT(run.Kept, 128u * 1024);
    EXPECT_EQ(RecordingStoppedText(run.Error, run.Kept),
              "Recording stopped: the disk is full (" + std::to_string(run.Kept) + " bytes kept)");
}

TEST(FullDiskRecording, AFileGrowsPastTheLargestSizeAllowed) {
    test::CTempFolder folder;
    const std::string copy = folder.File("kept.qz");
    const std::string result = folder.File("result");
    const int status = test::RunInChild([&] {
        // The limit's signal would end the process; the write fails instead.
        ::signal(SIGXFSZ, SIG_IGN);
        const rlimit limit{100000, 100000};
        if (::setrlimit(RLIMIT_FSIZE, &limit) != 0) return 6;
        return RecordUntilStopped(folder.File("big.qz"), copy, result);
    });
    ASSERT_EQ(status, 0);
    const CFullRun run = ReadResult(result);
    ExpectStoppedAndNotSound(run, EFBIG, copy);
    EXPECT_LE(run.Kept, 100000u);
}

}  // namespace
}  // namespace tq
