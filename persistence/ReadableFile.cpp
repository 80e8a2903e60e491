#include "persistence/ReadableFile.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

namespace tq {

namespace {

int Open(const std::string& path, bool pipeToo, std::string& error) {
    const int fd = ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC | O_NOCTTY);
    if (fd < 0) {
        const int reason = errno;
        struct stat info {};
        // A socket cannot be opened at all; say what it is rather than ENXIO.
        const bool socket = reason == ENXIO && ::stat(path.c_str(), &info) == 0;
        error = socket ? NOT_REGULAR_FILE : std::strerror(reason);
        return -1;
    }
    struct stat info {};
    if (::fstat(fd, &info) != 0) {
        error = std::strerror(errno);
        ::close(fd);
        return -1;
    }
    const bool accepted = S_ISREG(info.st_mode) || (pipeToo && IsAnonymousPipe(fd));
    if (!accepted) {
        error = S_ISDIR(info.st_mode) ? std::strerror(EISDIR) : NOT_REGULAR_FILE;
        ::close(fd);
        return -1;
    }
    // Reads block from here on, as the callers expect of a file.
    const int flags = ::fcntl(fd, F_GETFL);
    if (flags < 0 || ::fcntl(fd, F_SETFL, flags & ~O_NONBLOCK) != 0) {
        error = std::strerror(errno);
        ::close(fd);
        return -1;
    }
    return fd;
}

}  // namespace

int OpenRegularFile(const std::string& path, std::string& error) {
    return Open(path, false, error);
}

int OpenRegularFileOrPipe(const std::string& path, std::string& error) {
    return Open(path, true, error);
}

bool ReadFromStart(int fd, std::vector<uint8_t>& bytes, std::string& error) {
    size_t done = 0;
    while (done < bytes.size()) {
        const ssize_t got =
            ::pread(fd, bytes.data() + done, bytes.size() - done, static_cast<off_t>(done));
        if (got < 0 && errno == EINTR) continue;
        if (got < 0) {
            error = std::strerror(errno);
            return false;
        }
        if (got == 0) break;
        done += static_cast<size_t>(got);
    }
    bytes.resize(done);
    return true;
}

bool IsAnonymousPipe(int fd) {
    struct stat info {};
    if (::fstat(fd, &info) != 0 || !S_ISFIFO(info.st_mode)) return false;
    // Anonymous pipes all live on the kernel's pipe file system; a named FIFO
    // lives on the file system of its folder.
    int ends[2];
    if (::pipe2(ends, O_CLOEXEC) != 0) return false;
    struct stat probe {};
    const bool same = ::fstat(ends[0], &probe) == 0 && probe.st_dev == info.st_dev;
    ::close(ends[0]);
    ::close(ends[1]);
    return same;
}

}  // namespace tq
