// Opening files for reading: only regular files (and, where a stream is the
// job, anonymous pipes) are taken; a FIFO without a writer, a device, a
// socket or a folder is refused at once instead of blocking in open().
#include "persistence/ReadableFile.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <chrono>
#include <cstring>
#include <future>
#include <string>

#include "support/BoundSocket.h"
#include "support/LogFiles.h"

namespace tq {
namespace {

using namespace std::chrono_literals;

struct COpened {
    int Fd;
    std::string Error;
};

// Opens in a thread of its own, so a blocking open() fails the test instead
// of hanging it: after the deadline the FIFO gets a writer to free it.
COpened OpenWithDeadline(const std::string& path, bool pipeToo, const std::string& fifo) {
    auto opened = std::async(std::launch::async, [&] {
        COpened result{-1, {}};
        result.Fd = pipeToo ? OpenRegularFileOrPipe(path, result.Error)
                            : OpenRegularFile(path, result.Error);
        return result;
    });
    if (opened.wait_for(10s) != std::future_status::ready) {
        ADD_FAILURE() << path << ": open() still blocked after 10 s";
        if (!fifo.empty()) ::close(::open(fifo.c_str(), O_WRONLY));
    }
    return opened.get();
}

TEST(ReadableFile, RefusesAnythingButARegularFileAtOnce) {
    test::CTempFolder folder;
    const std::string regular = folder.File("log.qz");
    test::WriteBytes(regular, {1, 2, 3});
    const std::string fifo = folder.File("fifo");
    ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
    const test::CBoundSocket socket(folder.File("socket"));
    ASSERT_TRUE(socket.Bound);
    int pipeEnds[2];
    ASSERT_EQ(::pipe(pipeEnds), 0);
    const std::string anonymousPipe = "/proc/self/fd/" + std::to_string(pipeEnds[0]);

    struct CCase {
        const char* Name;
        std::string Path;
        bool PipeToo;
        std::string Error;  // empty: opened
    } cases[] = {
        {"a regular file", regular, false, ""},
        {"a FIFO with no writer", fifo, false, NOT_REGULAR_FILE},
        {"a FIFO, even where pipes are taken", fifo, true, NOT_REGULAR_FILE},
        {"a folder", folder.Path, false, "Is a directory"},
        {"a device", "/dev/null", false, NOT_REGULAR_FILE},
        {"a device, where pipes are taken", "/dev/null", true, NOT_REGULAR_FILE},
        {"a socket", folder.File("socket"), false, NOT_REGULAR_FILE},
        {"an anonymous pipe", anonymousPipe, false, NOT_REGULAR_FILE},
        {"an anonymous pipe, where pipes are taken", anonymousPipe, true, ""},
        {"a missing file", folder.File("missing"), false, "No such file or directory"},
    };
    for (const CCase& c : cases) {
        SCOPED_TRACE(c.Name);
        const COpened opened = OpenWithDeadline(c.Path, c.PipeToo, fifo);
        EXPECT_EQ(opened.Error, c.Error);
        EXPECT_EQ(opened.Fd >= 0, c.Error.empty());
        if (opened.Fd >= 0) {
            // Reads block again, as a file's reader expects.
            EXPECT_EQ(::fcntl(opened.Fd, F_GETFL) & O_NONBLOCK, 0);
            ::close(opened.Fd);
        }
    }
    ::close(pipeEnds[0]);
    ::close(pipeEnds[1]);
}

}  // namespace
}  // namespace tq
