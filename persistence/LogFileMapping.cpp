/*
 * Gives the reader one contiguous block of bytes, whether it came from mmap or from a heap copy.
 * Open drops the old block before it loads a new one, and Release uses Mapped to choose how to
 * free it. Pointers from Data() therefore end with the next Open or the destructor.
 */
#include "persistence/LogFileMapping.h"

#include <fcntl.h>
#include <sys/mman.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

namespace tq {

CLogFileMapping::~CLogFileMapping() { Release(); }

void CLogFileMapping::Release() {
    if (Mapped) {
        ::munmap(const_cast<uint8_t*>(Bytes), Length);
    } else {
        // Also reached with nothing loaded, where deleting null does nothing.
        delete[] Bytes;
    }
    Bytes = nullptr;
    Length = 0;
    Mapped = false;
}

bool CLogFileMapping::Open(const std::string& path, std::string& error) {
    Release();
    const int file = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
    if (file < 0) {
        error = std::strerror(errno);
        return false;
    }
    struct stat info {};
    if (::fstat(file, &info) != 0 || !S_ISREG(info.st_mode)) {
        error = S_ISDIR(info.st_mode) ? std::strerror(EISDIR) : "not a regular file";
        ::close(file);
        return false;
    }
    Length = static_cast<size_t>(info.st_size);
    // mmap refuses a zero length, so an empty file opens successfully with null data and size 0.
    if (Length > 0) {
        void* map = ::mmap(nullptr, Length, PROT_READ, MAP_PRIVATE, file, 0);
        if (map != MAP_FAILED) {
            Bytes = static_cast<const uint8_t*>(map);
            Mapped = true;
        } else {
            auto* copy = new uint8_t[Length];
            size_t done = 0;
            while (done < Length) {
                const ssize_t got = ::pread(file, copy + done, Length - done, done);
                // A signal interrupted the read before any byte came, so it is tried again.
                if (got < 0 && errno == EINTR) continue;
                if (got <= 0) break;
                done += static_cast<size_t>(got);
            }
            Bytes = copy;
            // Size() must cover just the bytes really read, which can be fewer than fstat
            // reported.
            Length = done;
        }
    }
    ::close(file);
    return true;
}

}  // namespace tq
