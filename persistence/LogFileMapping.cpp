#include "persistence/LogFileMapping.h"

#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

#include "persistence/ReadableFile.h"

namespace tq {

bool CLogFileMapping::Open(const std::string& path, std::string& error) {
    Bytes.clear();
    const int file = OpenRegularFile(path, error);
    if (file < 0) return false;
    struct stat info {};
    if (::fstat(file, &info) != 0) {
        error = std::strerror(errno);
        ::close(file);
        return false;
    }
    Bytes.resize(static_cast<size_t>(info.st_size));
    size_t done = 0;
    while (done < Bytes.size()) {
        const ssize_t got =
            ::pread(file, Bytes.data() + done, Bytes.size() - done, static_cast<off_t>(done));
        if (got < 0 && errno == EINTR) continue;
        if (got < 0) {
            error = std::strerror(errno);
            ::close(file);
            Bytes.clear();
            return false;
        }
        if (got == 0) break;  // cut short meanwhile: what is there is the file
        done += static_cast<size_t>(got);
    }
    Bytes.resize(done);
    ::close(file);
    return true;
}

}  // namespace tq
