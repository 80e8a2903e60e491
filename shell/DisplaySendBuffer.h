// Room on the connection to the X server for a paint's pixels. A Unix socket
// reports room to write only while less than a quarter of its send buffer is
// in flight; the pixels of one segment's paint (tens of kilobytes, more at
// larger scales) fill more than that of the default buffer, and the display
// library then sleeps until the server has read them: a second wakeup of the
// UI thread for every segment.
#pragma once

namespace tq {

// The send buffer the connection asks for; the system caps it at its own
// maximum (net.core.wmem_max).
constexpr int DISPLAY_SEND_BUFFER_BYTES = 1024 * 1024;

// Widens the send buffer of the socket `fd`: false when the system refused.
bool WidenSendBuffer(int fd);
// The same for the application's X connection; nothing on other platforms.
void WidenDisplaySendBuffer();

}  // namespace tq
