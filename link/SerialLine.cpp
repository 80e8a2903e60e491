#include "link/SerialLine.h"

#include <fcntl.h>
#include <poll.h>
#include <sys/ioctl.h>
#include <termios.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <thread>

#include "engine/MessageBox.h"

namespace tq {

CSerialLine* theSerialLine = nullptr;

namespace {

speed_t SpeedFor(int rate) {
    switch (rate) {
        case 9600:
            return B9600;
        case 19200:
            return B19200;
        case 38400:
            return B38400;
        case 57600:
            return B57600;
        case 115200:
            return B115200;
        case 230400:
            return B230400;
        default:
            return B0;
    }
}

// Closing always pauses this long, so the board sees RTS drop before a reopen.
constexpr auto CLOSE_PAUSE = std::chrono::milliseconds(1000);

}  // namespace

CSerialLine::CSerialLine(int rate, std::string device, IMessageBox& messages, bool quiet)
    : Device(std::move(device)), Messages(messages), Quiet(quiet) {
    OpenLine(rate);
}

void CSerialLine::Report(const char* message) {
    LastMessage = message;
    if (!Quiet) Messages.ShowMessage(message);
}

bool CSerialLine::ChangeRate(int rate) {
    std::lock_guard lock(IoMutex);
    const int fd = Handle.load();
    if (fd < 0 || !ConfigureLine(rate)) return false;
    ::tcflush(fd, TCOFLUSH);
    ::tcflush(fd, TCIFLUSH);
    return true;
}

CSerialLine::~CSerialLine() { CloseLine(); }

bool CSerialLine::OpenLine(int rate) {
    // Exclusive use of an existing device: no creation, no controlling tty.
    const int fd = ::open(Device.c_str(), O_RDWR | O_NOCTTY | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0) {
        LastOpenError = errno;
        Report(MSG_CANNOT_OPEN);
        return false;
    }
    LastOpenError = 0;
    ::ioctl(fd, TIOCEXCL);
    {
        std::lock_guard lock(IoMutex);
        Handle.store(fd);
        ReportedData = false;
    }
    if (!ConfigureLine(rate)) {
        LastOpenError = errno != 0 ? errno : ENOTTY;
        std::lock_guard lock(IoMutex);
        Handle.store(-1);
        ::close(fd);
        return false;
    }
    // Linux has no per-device driver queue sizes to set: the tty layer keeps
    // its own buffers. Discard output first, then input.
    ::tcflush(fd, TCOFLUSH);
    ::tcflush(fd, TCIFLUSH);
    return true;
}

bool CSerialLine::ConfigureLine(int rate) {
    const int fd = Handle.load();
    termios tio{};
    const speed_t speed = SpeedFor(rate);
    bool ok = speed != B0 && ::tcgetattr(fd, &tio) == 0;
    if (ok) {
        tio.c_iflag &= ~static_cast<tcflag_t>(IGNBRK | BRKINT | PARMRK | ISTRIP | INLCR | IGNCR |
                                              ICRNL | IXON | IXOFF | IXANY | INPCK);
        tio.c_oflag &= ~static_cast<tcflag_t>(OPOST);
        tio.c_lflag &= ~static_cast<tcflag_t>(ECHO | ECHONL | ICANON | ISIG | IEXTEN);
        tio.c_cflag &= ~static_cast<tcflag_t>(CSIZE | PARENB | CSTOPB | CRTSCTS);
        tio.c_cflag |= CS8 | CLOCAL | CREAD;
        // Reads return at once with what is buffered, or nothing.
        tio.c_cc[VMIN] = 0;
        tio.c_cc[VTIME] = 0;
        ok = ::cfsetispeed(&tio, speed) == 0 && ::cfsetospeed(&tio, speed) == 0 &&
             ::tcsetattr(fd, TCSANOW, &tio) == 0;
    }
    if (!ok) {
        const int error = errno;
        Report(MSG_SET_COMM_STATE);
        errno = error;
        return false;
    }
    Rate.store(rate);
    // DTR held off, RTS held on. A pseudo-terminal has no modem lines and
    // refuses these; that is not a reason to give up the line.
    const int dtr = TIOCM_DTR;
    const int rts = TIOCM_RTS;
    ::ioctl(fd, TIOCMBIC, &dtr);
    ::ioctl(fd, TIOCMBIS, &rts);
    return true;
}

void CSerialLine::LineLost() {
    const int fd = Handle.exchange(-1);
    if (fd >= 0) ::close(fd);
    ReportedData = false;
}

int CSerialLine::BytesWaiting() {
    std::lock_guard lock(IoMutex);
    const int fd = Handle.load();
    if (fd < 0) return 0;
    pollfd p{fd, POLLIN, 0};
    if (::poll(&p, 1, 0) > 0 && (p.revents & (POLLHUP | POLLERR | POLLNVAL)) != 0 &&
        (p.revents & POLLIN) == 0) {
        LineLost();
        return 0;
    }
    int count = 0;
    if (::ioctl(fd, FIONREAD, &count) != 0) {
        if (errno == EIO) LineLost();
        return 0;
    }
    ReportedData = count > 0;
    return count;
}

int CSerialLine::ReadBytes(uint8_t* buffer, int count) {
    std::lock_guard lock(IoMutex);
    const int fd = Handle.load();
    if (fd < 0) return 0;
    const ssize_t got = ::read(fd, buffer, static_cast<size_t>(count));
    if (got > 0) return static_cast<int>(got);
    // No data after data was reported, or an I/O error: the device is gone.
    if ((got == 0 && ReportedData) || (got < 0 && errno == EIO)) LineLost();
    return 0;
}

int CSerialLine::WriteBytes(const uint8_t* buffer, int count) {
    std::lock_guard lock(IoMutex);
    const int fd = Handle.load();
    if (fd < 0) return 0;
    // As much as the line takes now; the receiver thread keeps the rest of a
    // frame and sends it when the line has room again.
    int written = 0;
    while (written < count) {
        const ssize_t n = ::write(fd, buffer + written, static_cast<size_t>(count - written));
        if (n > 0) {
            written += static_cast<int>(n);
        } else if (n < 0 && errno == EINTR) {
            continue;
        } else {
            if (n < 0 && errno == EIO) LineLost();
            break;
        }
    }
    return written;
}

void CSerialLine::CloseLine() {
    {
        std::lock_guard lock(IoMutex);
        const int fd = Handle.load();
        if (fd < 0) return;
        const int rts = TIOCM_RTS;
        ::ioctl(fd, TIOCMBIC, &rts);
    }
    std::this_thread::sleep_for(CLOSE_PAUSE);
    std::lock_guard lock(IoMutex);
    LineLost();
}

}  // namespace tq
