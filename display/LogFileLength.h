// The running log file's length for the overlays' log line. The shell
// adapts the log writer to it.
#pragma once

#include <cstdint>

namespace tq {

class ILogFileLength {
public:
    virtual ~ILogFileLength() = default;
    virtual uint32_t LogFileLength() const = 0;
};

}  // namespace tq
