/*
 * Sizes a buffer from fstat(), fills it through ReadFromStart() and closes the descriptor on each
 * path; after a failed Open(), Size() is 0.
 */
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
        // The reason is taken before close(), which may change errno.
        error = std::strerror(errno);
        ::close(file);
        return false;
    }
    Bytes.resize(static_cast<size_t>(info.st_size));
    const bool read = ReadFromStart(file, Bytes, error);
    ::close(file);
    if (!read) Bytes.clear();
    return read;
}

}  // namespace tq
