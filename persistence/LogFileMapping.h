// A log file's bytes, mapped read-only into memory (or read whole where the
// file cannot be mapped), for the reader.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

namespace tq {

class CLogFileMapping {
public:
    CLogFileMapping() = default;
    ~CLogFileMapping();
    CLogFileMapping(const CLogFileMapping&) = delete;
    CLogFileMapping& operator=(const CLogFileMapping&) = delete;

    // False with the system's reason when the file cannot be read.
    bool Open(const std::string& path, std::string& error);

    const uint8_t* Data() const { return Bytes; }
    size_t Size() const { return Length; }

private:
    void Release();

    const uint8_t* Bytes = nullptr;
    size_t Length = 0;
    bool Mapped = false;
};

}  // namespace tq
