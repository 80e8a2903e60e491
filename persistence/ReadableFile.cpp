#include "persistence/ReadableFile.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

namespace tq {

int OpenRegularFile(const std::string& path, std::string& error) {
    const int fd = ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
    if (fd < 0) {
        const int reason = errno;
        // A socket cannot be opened at all; say what it is rather than why.
        struct stat info {};
        error = ::stat(path.c_str(), &info) == 0 && !S_ISREG(info.st_mode) ? MSG_NOT_A_REGULAR_FILE
                                                                           : std::strerror(reason);
        return -1;
    }
    struct stat info {};
    if (::fstat(fd, &info) != 0 || !S_ISREG(info.st_mode)) {
        error = MSG_NOT_A_REGULAR_FILE;
        ::close(fd);
        return -1;
    }
    // A regular file never blocks; reads go on as usual.
    const int flags = ::fcntl(fd, F_GETFL);
    if (flags >= 0) ::fcntl(fd, F_SETFL, flags & ~O_NONBLOCK);
    return fd;
}

}  // namespace tq
