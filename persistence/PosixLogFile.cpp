#include "persistence/PosixLogFile.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>

namespace tq {

CPosixLogFile::~CPosixLogFile() { Close(); }

int CPosixLogFile::Open(const std::string& path) {
    Close();
    // Emptied only once the lock is ours, so a file another writer holds is
    // never cut short.
    File = ::open(path.c_str(), O_WRONLY | O_CREAT | O_CLOEXEC, 0666);
    int error = File < 0 ? errno : 0;
    if (error == 0 && ::flock(File, LOCK_EX | LOCK_NB) != 0) error = errno;
    if (error == 0 && !ReplaceWithNewFile(path) && ::ftruncate(File, 0) != 0) error = errno;
    if (error != 0) Close();
    return error;
}

bool CPosixLogFile::ReplaceWithNewFile(const std::string& path) {
    // An empty file needs no replacing; a link would be replaced by a file.
    struct stat held {};
    struct stat named {};
    if (::fstat(File, &held) != 0 || held.st_size == 0 || held.st_nlink != 1) return false;
    if (::lstat(path.c_str(), &named) != 0 || !S_ISREG(named.st_mode)) return false;
    if (named.st_ino != held.st_ino || named.st_dev != held.st_dev) return false;
    // A program still reading the old recording (a replay) keeps it whole:
    // the new one is a new file put in its place, locked before it is seen.
    const size_t slash = path.rfind('/');
    const std::string folder = slash == std::string::npos ? "" : path.substr(0, slash + 1);
    const std::string name = slash == std::string::npos ? path : path.substr(slash + 1);
    std::string temporary = folder + "." + name + ".XXXXXX";
    const int fresh = ::mkostemp(temporary.data(), O_CLOEXEC);
    if (fresh < 0) return false;
    const bool replaced = ::fchmod(fresh, held.st_mode & 07777) == 0 &&
                          ::flock(fresh, LOCK_EX | LOCK_NB) == 0 &&
                          ::rename(temporary.c_str(), path.c_str()) == 0;
    if (!replaced) {
        ::close(fresh);
        ::unlink(temporary.c_str());
        return false;
    }
    ::close(File);
    File = fresh;
    return true;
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
