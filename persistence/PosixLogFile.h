// The log file on disk: open with an exclusive flock, pwrite, fallocate
// without growing the file, ftruncate, fdatasync.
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
    int File = -1;
};

}  // namespace tq
