// Where a streaming log reader gets its bytes: read in order, once. A file
// that shrinks while it is read simply ends early, which the reader then
// reports as a torn or unclosed file; nothing is mapped, so nothing can fault.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

namespace tq {

class ILogByteSource {
public:
    virtual ~ILogByteSource() = default;
    // Up to n bytes; 0 at the end; -1 when reading fails (Error() says why).
    virtual long Read(uint8_t* buffer, size_t n) = 0;
    virtual const std::string& Error() const = 0;
};

// A descriptor read with read(2): a regular file or a pipe.
class CLogFdSource : public ILogByteSource {
public:
    CLogFdSource() = default;
    // Reads fd without taking it over (standard input).
    explicit CLogFdSource(int fd) : Fd(fd) {}
    ~CLogFdSource() override;
    CLogFdSource(const CLogFdSource&) = delete;
    CLogFdSource& operator=(const CLogFdSource&) = delete;

    // Opens a regular file or an anonymous pipe ("-" is standard input);
    // false with the reason when it cannot be read.
    bool Open(const std::string& path, std::string& error);
    // Opens a regular file only, for readers that need to read it twice
    // ("-": standard input, if it is one).
    bool OpenRegular(const std::string& path, std::string& error);
    // Back to the start of a regular file; false for a pipe.
    bool Rewind();
    // The file's size when it was opened; 0 for a pipe.
    uint64_t OpenedBytes() const { return Bytes; }

    long Read(uint8_t* buffer, size_t n) override;
    const std::string& Error() const override { return Fault; }

private:
    bool Adopt(int fd);

    int Fd = -1;
    bool Owned = false;
    uint64_t Bytes = 0;
    std::string Fault;
};

}  // namespace tq
