// The pixels of a paint leave the connection to the display server ready
// for the next request, so the UI thread does not sleep until the server
// has read them.
#include "shell/DisplaySendBuffer.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <vector>

namespace tq {
namespace {

TEST(DisplaySendBuffer, APaintsPixelsLeaveTheSocketWritable) {
    int pair[2];
    ASSERT_EQ(::socketpair(AF_UNIX, SOCK_STREAM, 0, pair), 0);
    ASSERT_EQ(::fcntl(pair[0], F_SETFL, O_NONBLOCK), 0);
    ASSERT_TRUE(WidenSendBuffer(pair[0]));
    // A segment's changed columns at scale 2, written and not yet read.
    const std::vector<char> pixels(96 * 1024, 'p');
    size_t sent = 0;
    while (sent < pixels.size()) {
        const ssize_t n = ::write(pair[0], pixels.data() + sent, pixels.size() - sent);
        ASSERT_GT(n, 0);
        sent += static_cast<size_t>(n);
    }
    pollfd room{pair[0], POLLOUT, 0};
    EXPECT_EQ(::poll(&room, 1, 0), 1) << "the writer would sleep until the server reads";
    ::close(pair[0]);
    ::close(pair[1]);
}

}  // namespace
}  // namespace tq
