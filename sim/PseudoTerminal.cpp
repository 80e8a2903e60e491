/*
 * Opens a pseudo-terminal pair, sets it to pass bytes unchanged, and moves bytes through the
 * master side without waiting. The constructor does all the setup and shows failure by leaving
 * Master unset, so Ok() has to be checked before the other calls. The device path it stores last
 * is what MakeLink points at and what WatchOpens watches. TakeOpened then drains what that watch
 * has collected, while LineRate asks the terminal afresh on each call.
 */
#include "sim/PseudoTerminal.h"

#include <fcntl.h>
#include <stdlib.h>
#include <sys/inotify.h>
#include <sys/stat.h>
#include <termios.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

namespace tq::sim {

namespace {

// The B constants are codes, not bit rates, so they need a table. A speed outside it, such as
// B300, gives 0, which LineRate's callers also get when the settings cannot be read.
int RateOf(speed_t speed) {
    switch (speed) {
        case B1200:
            return 1200;
        case B2400:
            return 2400;
        case B4800:
            return 4800;
        case B9600:
            return 9600;
        case B19200:
            return 19200;
        case B38400:
            return 38400;
        case B57600:
            return 57600;
        case B115200:
            return 115200;
        case B230400:
            return 230400;
        case B460800:
            return 460800;
        case B921600:
            return 921600;
        default:
            return 0;
    }
}

// Reads errno, so it has to run before any clean-up call such as close can change it.
std::string Reason(const char* what) { return std::string(what) + ": " + std::strerror(errno); }

}  // namespace

CPseudoTerminal::CPseudoTerminal() {
    const int fd = ::posix_openpt(O_RDWR | O_NOCTTY | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0) {
        Failure = Reason("cannot open a pseudo-terminal");
        return;
    }
    char name[128] = {};
    if (::grantpt(fd) != 0 || ::unlockpt(fd) != 0 || ::ptsname_r(fd, name, sizeof name) != 0) {
        Failure = Reason("cannot prepare the pseudo-terminal");
        ::close(fd);
        return;
    }
    Keeper = ::open(name, O_RDWR | O_NOCTTY | O_NONBLOCK | O_CLOEXEC);
    if (Keeper < 0) {
        Failure = Reason("cannot open the pseudo-terminal's device");
        ::close(fd);
        return;
    }
    // Raw from the start: an echoing line would hand the board its own output.
    termios tio{};
    if (::tcgetattr(Keeper, &tio) == 0) {
        ::cfmakeraw(&tio);
        ::cfsetispeed(&tio, B115200);
        ::cfsetospeed(&tio, B115200);
        ::tcsetattr(Keeper, TCSANOW, &tio);
    }
    // Set only once every step has worked, since Ok() tests Master. Until here the destructor
    // would not see the descriptor, which is why each failure above closes it by hand.
    Master = fd;
    Path = name;
}

CPseudoTerminal::~CPseudoTerminal() {
    if (!LinkPath.empty()) ::unlink(LinkPath.c_str());
    if (OpenWatch >= 0) ::close(OpenWatch);
    if (Keeper >= 0) ::close(Keeper);
    if (Master >= 0) ::close(Master);
}

bool CPseudoTerminal::MakeLink(const std::string& path, std::string& error) {
    struct stat st {};
    // lstat looks at the link itself, so a link whose target is gone is found and replaced too;
    // stat would call it missing and symlink would then fail.
    if (::lstat(path.c_str(), &st) == 0) {
        if (!S_ISLNK(st.st_mode)) {
            error = path + " exists and is not a symbolic link; not replacing it";
            return false;
        }
        ::unlink(path.c_str());
    }
    if (::symlink(Path.c_str(), path.c_str()) != 0) {
        error = Reason(("cannot make the link " + path).c_str());
        return false;
    }
    // Remembered only after the link was made here, so the destructor cannot remove a file that
    // belongs to someone else.
    LinkPath = path;
    return true;
}

bool CPseudoTerminal::WatchOpens(std::string& error) {
    if (OpenWatch >= 0) return true;
    const int fd = ::inotify_init1(IN_NONBLOCK | IN_CLOEXEC);
    // Keeper was opened in the constructor, before this watch exists, so it is not counted as an
    // open.
    if (fd < 0 || ::inotify_add_watch(fd, Path.c_str(), IN_OPEN) < 0) {
        error = Reason(("cannot watch " + Path + " for opens").c_str());
        if (fd >= 0) ::close(fd);
        return false;
    }
    OpenWatch = fd;
    return true;
}

bool CPseudoTerminal::TakeOpened() {
    if (OpenWatch < 0) return false;
    alignas(inotify_event) char events[4096];
    bool opened = false;
    // Reads until the queue is empty, so several opens between two calls are reported as one.
    for (;;) {
        const ssize_t n = ::read(OpenWatch, events, sizeof events);
        if (n <= 0) return opened;
        for (ssize_t at = 0; at < n;) {
            const auto* event = reinterpret_cast<const inotify_event*>(events + at);
            opened = opened || (event->mask & IN_OPEN) != 0;
            // Records vary in length: a fixed header, then `len` bytes of name.
            at += static_cast<ssize_t>(sizeof(inotify_event) + event->len);
        }
    }
}

int CPseudoTerminal::LineRate() const {
    // On the master, the settings read are the device side's, as the analyzer set them.
    termios tio{};
    if (Master < 0 || ::tcgetattr(Master, &tio) != 0) return 0;
    return RateOf(::cfgetospeed(&tio));
}

int CPseudoTerminal::Read(uint8_t* buffer, int count) {
    const ssize_t n = ::read(Master, buffer, static_cast<size_t>(count));
    return n > 0 ? static_cast<int>(n) : 0;
}

int CPseudoTerminal::Write(const uint8_t* buffer, int count) {
    // May take fewer bytes than asked when the line's buffer fills, so the caller has to keep the
    // rest.
    const ssize_t n = ::write(Master, buffer, static_cast<size_t>(count));
    return n > 0 ? static_cast<int>(n) : 0;
}

}  // namespace tq::sim
