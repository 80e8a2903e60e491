#include "persistence/PosixLogFile.h"

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <cerrno>

namespace tq {

CPosixLogFile::~CPosixLogFile() { Close(); }

int CPosixLogFile::Open(const std::string& path) {
    Close();
    // Emptied only once the lock is ours, so a file another writer holds is
    // never cut short.
    File = ::open(path.c_str(), O_WRONLY | O_CREAT | O_CLOEXEC, 0666);
    int error = File < 0 ? errno : 0;
    if (error == 0 && ::flock(File, LOCK_EX | LOCK_NB) != 0) error = errno;
    if (error == 0 && ::ftruncate(File, 0) != 0) error = errno;
    if (error != 0) Close();
    return error;
}

int CPosixLogFile::WriteAt(uint64_t offset, const uint8_t* bytes, size_t n) {
    while (n > 0) {
        const ssize_t done = ::pwrite(File, bytes, n, static_cast<off_t>(offset));
        if (done < 0 && errno == EINTR) continue;
        if (done < 0) return errno;
        // A write that takes nothing and says nothing: the disk has no room.
        if (done == 0) return ENOSPC;
        bytes += done;
        offset += static_cast<uint64_t>(done);
        n -= static_cast<size_t>(done);
    }
    return 0;
}

int CPosixLogFile::Reserve(uint64_t offset, uint64_t n) {
    int result;
    do {
        result = ::fallocate(File, FALLOC_FL_KEEP_SIZE, static_cast<off_t>(offset),
                             static_cast<off_t>(n));
    } while (result != 0 && errno == EINTR);
    if (result == 0) return 0;
    return errno == ENOSYS ? EOPNOTSUPP : errno;
}

int CPosixLogFile::Truncate(uint64_t length) {
    int result;
    do {
        result = ::ftruncate(File, static_cast<off_t>(length));
    } while (result != 0 && errno == EINTR);
    return result == 0 ? 0 : errno;
}

int CPosixLogFile::Sync() { return ::fdatasync(File) == 0 ? 0 : errno; }

void CPosixLogFile::Close() {
    if (File >= 0) ::close(File);  // closing drops the lock
    File = -1;
}

}  // namespace tq
