// A unix socket bound at a path for the life of a test: a file system entry
// that no program can open for reading.
#pragma once

#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>

#include <cstring>
#include <string>

namespace tq::test {

class CBoundSocket {
public:
    explicit CBoundSocket(const std::string& path) : Fd(::socket(AF_UNIX, SOCK_STREAM, 0)) {
        sockaddr_un address{};
        address.sun_family = AF_UNIX;
        std::strncpy(address.sun_path, path.c_str(), sizeof address.sun_path - 1);
        Bound = ::bind(Fd, reinterpret_cast<sockaddr*>(&address), sizeof address) == 0;
    }
    ~CBoundSocket() { ::close(Fd); }
    CBoundSocket(const CBoundSocket&) = delete;
    CBoundSocket& operator=(const CBoundSocket&) = delete;
    int Fd;
    bool Bound = false;
};

}  // namespace tq::test
