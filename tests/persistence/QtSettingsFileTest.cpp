// Settings files on disk: RECALL reads only a regular file and never waits
// on one (a FIFO, a device or a socket is refused at once), reads no more
// than 48 bytes; SAVE onto a disk that takes no more says the system's
// reason and leaves the file that was there whole.
#include "persistence/QtSettingsFile.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>

#include <chrono>
#include <future>
#include <string>

#include "support/BoundSocket.h"
#include "support/ChildProcess.h"
#include "support/LogFiles.h"

namespace tq {
namespace {

using namespace std::chrono_literals;

TEST(QtSettingsFile, RecallRefusesAnythingButARegularFileAtOnce) {
    test::CTempFolder folder;
    const std::string fifo = folder.File("fifo.stq");
    ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
    const test::CBoundSocket socket(folder.File("socket.stq"));
    ASSERT_TRUE(socket.Bound);
    const struct {
        const char* Name;
        std::string Path;
        const char* Error;
    } cases[] = {
        {"a FIFO nobody writes to", fifo, "not a regular file"},
        {"a device", "/dev/zero", "not a regular file"},
        {"a socket", folder.File("socket.stq"), "not a regular file"},
        {"a folder", folder.Path, "Is a directory"},
        {"a missing file", folder.File("missing.stq"), "No such file or directory"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Name);
        std::string error;
        // The read runs in a thread of its own, so a blocking open shows up as a missed deadline
        // instead of hanging the test.
        auto read = std::async(std::launch::async, [&] { return ReadSettingsFile(c.Path, error); });
        if (read.wait_for(10s) != std::future_status::ready) {
            // ADD_FAILURE lets the test go on: opening the FIFO for writing frees a reader blocked
            // in open(), without which get() below would wait forever.
            ADD_FAILURE() << "RECALL still waiting after 10 s";
            ::close(::open(fifo.c_str(), O_WRONLY));
        }
        // get() waits for the task to end, and only then may error, which the task fills by
        // reference, be read here.
        EXPECT_FALSE(read.get().has_value());
        EXPECT_EQ(error, c.Error);
    }
}

TEST(QtSettingsFile, RecallReadsNoMoreThanTheFileLength) {
    test::CTempFolder folder;
    // 60 bytes are 12 more than a settings file's 48: the surplus is left unread and is no reason
    // to refuse the file.
    test::WriteBytes(folder.File("settings.stq"), std::vector<uint8_t>(60, 7));
    std::string error;
    const auto bytes = ReadSettingsFile(folder.File("settings.stq"), error);
    ASSERT_TRUE(bytes.has_value()) << error;
    EXPECT_EQ(*bytes, std::vector<uint8_t>(SETTINGS_FILE_BYTES, 7));
}

TEST(QtSettingsFile, ASaveTheDiskRefusesSaysWhyAndKeepsTheOldFile) {
    test::CTempFolder folder;
    const std::string path = folder.File("settings.stq");
    test::WriteBytes(path, std::vector<uint8_t>(SETTINGS_FILE_BYTES, 9));
    const std::string said = folder.File("said");
    // The size limit and the signal setting apply to a whole process, so a child takes them on. It
    // returns 2 if the limit cannot be set, 3 if the save succeeds after all.
    const int status = test::RunInChild([&] {
        ::signal(SIGXFSZ, SIG_IGN);
        rlimit limit{};
        ::getrlimit(RLIMIT_FSIZE, &limit);
        // Only the soft limit drops, to 10 of the 48 bytes; keeping the hard limit lets the child
        // raise it again. With SIGXFSZ ignored, a write past it fails with EFBIG instead of
        // killing the child.
        const rlimit small{10, limit.rlim_max};
        if (::setrlimit(RLIMIT_FSIZE, &small) != 0) return 2;
        const uint8_t bytes[SETTINGS_FILE_BYTES] = {1};
        const std::optional<std::string> failure = WriteSettingsFile(path, bytes);
        ::setrlimit(RLIMIT_FSIZE, &limit);
        if (!failure) return 3;
        // The reason is 14 bytes long, so it fits only once the 10-byte limit is lifted.
        test::WriteBytes(said, std::vector<uint8_t>(failure->begin(), failure->end()));
        return 0;
    });
    ASSERT_EQ(status, 0);
    const std::vector<uint8_t> text = test::FileBytes(said);
    EXPECT_EQ(std::string(text.begin(), text.end()), "File too large");
    // The new bytes are a 1 and zeros, so even a partly overwritten file would differ from the
    // nines.
    EXPECT_EQ(test::FileBytes(path), std::vector<uint8_t>(SETTINGS_FILE_BYTES, 9));
}

}  // namespace
}  // namespace tq
