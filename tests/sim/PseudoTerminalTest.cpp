// The board's end of the pseudo-terminal: the rate the far end sets is read
// back on the master, and the optional link is made, guarded and removed.
#include <fcntl.h>
#include <sys/stat.h>
#include <termios.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <cstdio>
#include <fstream>
#include <string>

#include "sim/PseudoTerminal.h"

namespace tq::sim {
namespace {

// The process id at the end keeps two test runs at the same time from sharing a path. Nothing is
// created here.
std::string TempPath(const char* name) {
    return std::string(::testing::TempDir()) + name + std::to_string(::getpid());
}

TEST(PseudoTerminal, ReadsBackTheRateTheFarEndSet) {
    CPseudoTerminal terminal;
    ASSERT_TRUE(terminal.Ok()) << terminal.Error();
    const int fd = ::open(terminal.DevicePath().c_str(), O_RDWR | O_NOCTTY);
    ASSERT_GE(fd, 0);
    for (const auto& [speed, rate] : {std::pair{B38400, 38400}, std::pair{B115200, 115200}}) {
        termios tio{};
        ASSERT_EQ(::tcgetattr(fd, &tio), 0);
        ::cfsetispeed(&tio, speed);
        ::cfsetospeed(&tio, speed);
        // TCSANOW applies the rate at once, so the LineRate call that follows already sees it.
        ASSERT_EQ(::tcsetattr(fd, TCSANOW, &tio), 0);
        EXPECT_EQ(terminal.LineRate(), rate);
    }
    // Bytes pass both ways, raw.
    const uint8_t out[] = {0x11, 0x12, 0x0D, 0x0A};
    EXPECT_EQ(terminal.Write(out, 4), 4);
    uint8_t in[8] = {};
    // All four bytes must arrive unchanged. A terminal with its usual input processing would take
    // 0x11 as a flow-control character and turn 0x0D into 0x0A.
    EXPECT_EQ(::read(fd, in, sizeof in), 4);
    EXPECT_EQ(in[2], 0x0D);
    ::close(fd);
}

TEST(PseudoTerminal, LinkReplacesOnlyALinkAndIsRemovedAtTheEnd) {
    const std::string link = TempPath("tq-board-link");
    const std::string file = TempPath("tq-board-file");
    ::unlink(link.c_str());
    // The old link points nowhere, so a check that follows links would report nothing at this path
    // although the link is there.
    ASSERT_EQ(::symlink("/nonexistent", link.c_str()), 0);
    std::ofstream(file) << "keep me";
    {
        CPseudoTerminal terminal;
        ASSERT_TRUE(terminal.Ok());
        std::string error;
        EXPECT_TRUE(terminal.MakeLink(link, error)) << error;
        char target[256] = {};
        // readlink writes no terminator. The zeroed buffer and the size less one keep target a
        // proper string.
        ASSERT_GT(::readlink(link.c_str(), target, sizeof target - 1), 0);
        EXPECT_EQ(terminal.DevicePath(), target);
        EXPECT_FALSE(terminal.MakeLink(file, error));
        EXPECT_NE(error.find("not a symbolic link"), std::string::npos);
    }
    struct stat st {};
    // The terminal is gone by now, so its link would dangle. stat would fail on a dangling link
    // too, and only lstat proves that the link itself was removed.
    EXPECT_NE(::lstat(link.c_str(), &st), 0);
    EXPECT_EQ(::lstat(file.c_str(), &st), 0);
    ::unlink(file.c_str());
}

}  // namespace
}  // namespace tq::sim
