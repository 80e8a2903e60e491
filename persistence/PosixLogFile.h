// The log file on disk: open with an exclusive flock, pwrite, fallocate
// without growing the file, ftruncate, fdatasync. An existing recording of
// the same name is replaced by a new file rather than emptied in place, so
// a program still reading it (a replay) keeps it whole; where that cannot
// be done (a link, a folder that takes no new file) it is emptied.
#pragma once

#include "persistence/LogFile.h"

namespace tq {

class CPosixLogFile : public ILogFile {
public:
    CPosixLogFile() = default;
    ~CPosixLogFile() override;
    CPosixLogFile(const CPosixLogFile&) = delete;
    CPosixLogFile& operator=(const CPosixLogFile&) = delete;

    int Open(const std::string& path) override;
    int WriteAt(uint64_t offset, const uint8_t* bytes, size_t n) override;
    int Reserve(uint64_t offset, uint64_t n) override;
    int Truncate(uint64_t length) override;
    int Sync() override;
    void Close() override;

private:
    bool ReplaceWithNewFile(const std::string& path);

    int File = -1;
};

}  // namespace tq
