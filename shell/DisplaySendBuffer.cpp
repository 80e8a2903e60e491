#include "shell/DisplaySendBuffer.h"

#include <sys/socket.h>
#include <xcb/xcb.h>

#include <QGuiApplication>

namespace tq {

bool WidenSendBuffer(int fd) {
    const int bytes = DISPLAY_SEND_BUFFER_BYTES;
    return ::setsockopt(fd, SOL_SOCKET, SO_SNDBUF, &bytes, sizeof bytes) == 0;
}

void WidenDisplaySendBuffer() {
    const auto* x11 = qGuiApp->nativeInterface<QNativeInterface::QX11Application>();
    if (x11 == nullptr || x11->connection() == nullptr) return;
    // A buffer left as it was costs wakeups, nothing else.
    WidenSendBuffer(xcb_get_file_descriptor(x11->connection()));
}

}  // namespace tq
