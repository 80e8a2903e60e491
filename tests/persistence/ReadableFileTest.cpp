// Files opened for reading are never waited on: a FIFO, a folder, a device
// or a socket is refused at once with "not a regular file", in the open
// itself and in the settings file's recall; and a settings file that cannot
// be written says the system's reason.
#include "persistence/ReadableFile.h"

#include <gtest/gtest.h>
#include <signal.h>
#include <sys/resource.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>

#include <fcntl.h>
#include <chrono>
#include <cstring>
#include <functional>
#include <future>

#include "persistence/QtSettingsFile.h"
#include "support/ChildProcess.h"
#include "support/LogFiles.h"

namespace tq {
namespace {

using namespace std::chrono_literals;

struct CKind {
    const char* Name;
    std::function<std::string(const test::CTempFolder&)> Make;  // the path, made
};

std::string MakeSocket(const test::CTempFolder& folder) {
    const std::string path = folder.File("socket");
    sockaddr_un address{};
    address.sun_family = AF_UNIX;
    std::strncpy(address.sun_path, path.c_str(), sizeof address.sun_path - 1);
    const int fd = ::socket(AF_UNIX, SOCK_STREAM, 0);
    ::bind(fd, reinterpret_cast<const sockaddr*>(&address), sizeof address);
    ::close(fd);  // the socket file stays
    return path;
}

const CKind NOT_REGULAR[] = {
    {"a FIFO nobody writes to",
     [](const test::CTempFolder& f) {
         ::mkfifo(f.File("fifo").c_str(), 0600);
         return f.File("fifo");
     }},
    {"a folder", [](const test::CTempFolder& f) { return f.Path; }},
    {"a device", [](const test::CTempFolder&) { return std::string("/dev/null"); }},
    {"a socket", MakeSocket},
};

// Runs `read` where a hang shows as a failure: a FIFO that blocked the open
// is given a writer so the test can end.
template <typename Result>
Result WithinDeadline(const std::function<Result()>& read, const std::string& path, bool& inTime) {
    std::future<Result> done = std::async(std::launch::async, read);
    inTime = done.wait_for(10s) == std::future_status::ready;
    if (!inTime) {
        const int unblock = ::open(path.c_str(), O_WRONLY | O_NONBLOCK);
        if (unblock >= 0) ::close(unblock);
    }
    return done.get();
}

TEST(ReadableFile, AnythingButARegularFileIsRefusedAtOnce) {
    for (const CKind& kind : NOT_REGULAR) {
        SCOPED_TRACE(kind.Name);
        test::CTempFolder folder;
        const std::string path = kind.Make(folder);
        bool inTime = false;
        std::string error;
        const int fd =
            WithinDeadline<int>([&] { return OpenRegularFile(path, error); }, path, inTime);
        EXPECT_TRUE(inTime);
        EXPECT_EQ(fd, -1);
        EXPECT_EQ(error, "not a regular file");

        // RECALL's read of a settings file.
        std::string recallError;
        const auto bytes = WithinDeadline<std::optional<std::vector<uint8_t>>>(
            [&] { return ReadSettingsFile(path, recallError); }, path, inTime);
        EXPECT_TRUE(inTime);
        EXPECT_FALSE(bytes.has_value());
        EXPECT_EQ(recallError, "not a regular file");
    }
}

TEST(ReadableFile, RegularFilesReadAndMissingOnesSayWhy) {
    test::CTempFolder folder;
    test::WriteBytes(folder.File("settings.stq"), std::vector<uint8_t>(60, 7));
    std::string error;
    const auto bytes = ReadSettingsFile(folder.File("settings.stq"), error);
    ASSERT_TRUE(bytes.has_value()) << error;
    EXPECT_EQ(*bytes, std::vector<uint8_t>(SETTINGS_FILE_BYTES, 7));  // never past 48

    const int fd = OpenRegularFile(folder.File("settings.stq"), error);
    ASSERT_GE(fd, 0);
    EXPECT_EQ(::fcntl(fd, F_GETFL) & O_NONBLOCK, 0);  // reads block as usual again
    ::close(fd);

    EXPECT_EQ(OpenRegularFile(folder.File("missing.stq"), error), -1);
    EXPECT_EQ(error, "No such file or directory");
}

// SAVE onto a disk that takes no more: the reason, and the file that was
// there before stays whole.
TEST(ReadableFile, ASettingsFileThatCannotBeWrittenSaysWhy) {
    test::CTempFolder folder;
    const std::string path = folder.File("settings.stq");
    test::WriteBytes(path, std::vector<uint8_t>(SETTINGS_FILE_BYTES, 9));
    const std::string said = folder.File("said");
    const int status = test::RunInChild([&] {
        ::signal(SIGXFSZ, SIG_IGN);
        rlimit limit{};
        ::getrlimit(RLIMIT_FSIZE, &limit);
        const rlimit small{10, limit.rlim_max};
        if (::setrlimit(RLIMIT_FSIZE, &small) != 0) return 2;
        const uint8_t bytes[SETTINGS_FILE_BYTES] = {1};
        const std::optional<std::string> failure = WriteSettingsFile(path, bytes);
        ::setrlimit(RLIMIT_FSIZE, &limit);
        if (!failure) return 3;
        test::WriteBytes(said, std::vector<uint8_t>(failure->begin(), failure->end()));
        return 0;
    });
    ASSERT_EQ(status, 0);
    const std::vector<uint8_t> text = test::FileBytes(said);
    EXPECT_EQ(std::string(text.begin(), text.end()), "File too large");
    EXPECT_EQ(test::FileBytes(path), std::vector<uint8_t>(SETTINGS_FILE_BYTES, 9));
}

}  // namespace
}  // namespace tq
