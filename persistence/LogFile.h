// The file a sweep log writer writes through: the few operations it needs,
// each answering 0 or the system's error number, so tests can make any one of
// them fail as a full or broken disk would.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

namespace tq {

class ILogFile {
public:
    virtual ~ILogFile() = default;
    // Creates the file or empties an existing one, once it is held
    // exclusively: a file another writer holds is left as it is.
    virtual int Open(const std::string& path) = 0;
    // All n bytes at offset, or the failure; part of them may have gone out.
    virtual int WriteAt(uint64_t offset, const uint8_t* bytes, size_t n) = 0;
    // Takes room on the disk for n bytes from offset without changing the
    // file's length; EOPNOTSUPP where the file system cannot.
    virtual int Reserve(uint64_t offset, uint64_t n) = 0;
    virtual int Truncate(uint64_t length) = 0;
    // Pushes what was written to storage.
    virtual int Sync() = 0;
    virtual void Close() = 0;
};

}  // namespace tq
