/*
 * Feeds a log reader from a descriptor that is either borrowed or owned. Open() and OpenRegular()
 * choose the descriptor and note its size, Read() then takes bytes from it in order, and Owned
 * decides whether the destructor closes it. Standard input is borrowed, while a descriptor opened
 * from a path is taken over in Adopt().
 */
#include "persistence/LogByteSource.h"

#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

#include "persistence/ReadableFile.h"

namespace tq {

CLogFdSource::~CLogFdSource() {
    if (Owned && Fd >= 0) ::close(Fd);
}

bool CLogFdSource::Adopt(int fd) {
    if (Owned && Fd >= 0) ::close(Fd);
    Fd = fd;
    Owned = true;
    struct stat info {};
    // A failed fstat() gives size 0, the same answer as for a pipe, and Adopt() still succeeds.
    Bytes =
        ::fstat(fd, &info) == 0 && S_ISREG(info.st_mode) ? static_cast<uint64_t>(info.st_size) : 0;
    return true;
}

bool CLogFdSource::Open(const std::string& path, std::string& error) {
    if (path == "-") {
        if (::isatty(STDIN_FILENO) == 1) {
            error = "standard input is a terminal";
            return false;
        }
        struct stat info {};
        if (::fstat(STDIN_FILENO, &info) != 0) {
            error = std::strerror(errno);
            return false;
        }
        if (!S_ISREG(info.st_mode) && !S_ISFIFO(info.st_mode) && !S_ISSOCK(info.st_mode)) {
            error = NOT_REGULAR_FILE;
            return false;
        }
        Fd = STDIN_FILENO;
        Owned = false;
        Bytes = S_ISREG(info.st_mode) ? static_cast<uint64_t>(info.st_size) : 0;
        return true;
    }
    const int fd = OpenRegularFileOrPipe(path, error);
    return fd >= 0 && Adopt(fd);
}

bool CLogFdSource::OpenRegular(const std::string& path, std::string& error) {
    if (path == "-") {
        // Standard input redirected from a file can be read twice.
        struct stat info {};
        if (::fstat(STDIN_FILENO, &info) != 0 || !S_ISREG(info.st_mode)) {
            error = NOT_REGULAR_FILE;
            return false;
        }
        Fd = STDIN_FILENO;
        Owned = false;
        Bytes = static_cast<uint64_t>(info.st_size);
        return true;
    }
    const int fd = OpenRegularFile(path, error);
    return fd >= 0 && Adopt(fd);
}

// lseek() fails on a pipe, which is what makes this false there; an earlier read error is
// forgotten either way.
bool CLogFdSource::Rewind() {
    Fault.clear();
    return Fd >= 0 && ::lseek(Fd, 0, SEEK_SET) == 0;
}

long CLogFdSource::Read(uint8_t* buffer, size_t n) {
    for (;;) {
        const ssize_t got = ::read(Fd, buffer, n);
        if (got >= 0) return static_cast<long>(got);
        // A signal came before any byte was read, so asking again loses nothing.
        if (errno == EINTR) continue;
        Fault = std::strerror(errno);
        return -1;
    }
}

}  // namespace tq
