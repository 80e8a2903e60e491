// Opens a file for reading without ever waiting on it: a FIFO or a device
// would block a plain open until someone wrote to it, so the file is opened
// with O_NONBLOCK and looked at with fstat first, and anything but a regular
// file is refused at once.
#pragma once

#include <string>

namespace tq {

constexpr const char* MSG_NOT_A_REGULAR_FILE = "not a regular file";

// A descriptor open for reading (blocking, close-on-exec), or -1 with
// `error` set to the system's reason or "not a regular file".
int OpenRegularFile(const std::string& path, std::string& error);

}  // namespace tq
