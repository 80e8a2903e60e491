// A log file's bytes, read whole into memory for readers that need them all
// at once. Reading (rather than mapping) means a file cut short meanwhile
// just reads shorter; it can never fault the program.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

namespace tq {

class CLogFileMapping {
public:
    // False with the system's reason when the file cannot be read, or
    // NOT_REGULAR_FILE for a FIFO, a device or a socket.
    bool Open(const std::string& path, std::string& error);

    const uint8_t* Data() const { return Bytes.data(); }
    size_t Size() const { return Bytes.size(); }

private:
    std::vector<uint8_t> Bytes;
};

}  // namespace tq
