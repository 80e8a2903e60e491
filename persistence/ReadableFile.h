// Opening a file for reading without ever blocking in open(): a FIFO with no
// writer, a tape or a terminal would otherwise hang the caller there. Anything
// that is not a regular file is refused at once, except a pipe where the
// caller reads a stream (a shell's `<(...)` or standard input).
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace tq {

// The reason given for a path that is no regular file.
constexpr const char* NOT_REGULAR_FILE = "not a regular file";

// A descriptor open for blocking reads of a regular file, or -1 with the
// reason in `error` (the system's text, or NOT_REGULAR_FILE).
int OpenRegularFile(const std::string& path, std::string& error);

// The same, but an anonymous pipe (the `/dev/fd/N` of a process
// substitution) is accepted too; a named FIFO is still refused, since it may
// never get a writer.
int OpenRegularFileOrPipe(const std::string& path, std::string& error);

// True when the descriptor is an anonymous pipe.
bool IsAnonymousPipe(int fd);

// Reads up to bytes.size() bytes of the file from its start into `bytes`.
// A file cut short meanwhile just reads shorter: `bytes` is cut to what was
// read. False with the system's reason when a read fails.
bool ReadFromStart(int fd, std::vector<uint8_t>& bytes, std::string& error);

}  // namespace tq
