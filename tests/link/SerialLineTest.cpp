// The serial line over a real pseudo-terminal pair: the far end sees the
// line settings, bytes flow both ways through the receiver thread, and a far
// end that goes away mid-frame leaves a closed line, not a spinning thread.
#include "link/SerialLine.h"

#include <gtest/gtest.h>
#include <sys/ioctl.h>

#include <chrono>
#include <cstdint>
#include <thread>
#include <vector>

#include "link/FrameFormat.h"
#include "link/ReceiverThread.h"
#include "support/InboundFrame.h"
#include "support/PtyPair.h"
#include "support/RecordingFrameSink.h"
#include "support/RecordingMessageBox.h"

namespace tq {
namespace {

using namespace std::chrono_literals;

TEST(SerialLine, AppliesTheBoardsLineSettings) {
    // Both rates run the same checks; the expected speed is B115200 for the fast rate and B38400
    // for the fallback.
    for (int rate : {LINE_RATE_FAST, LINE_RATE_FALLBACK}) {
        test::CPtyPair pty;
        ASSERT_TRUE(pty.Ok());
        test::CRecordingMessageBox messages;
        CSerialLine line(rate, pty.DevicePath(), messages);
        ASSERT_TRUE(line.IsOpen());
        EXPECT_TRUE(messages.Messages().empty());

        const termios tio = pty.Settings();
        EXPECT_EQ(cfgetospeed(&tio), rate == LINE_RATE_FAST ? B115200 : B38400);
        EXPECT_EQ(cfgetispeed(&tio), rate == LINE_RATE_FAST ? B115200 : B38400);
        // CSIZE is a mask of several bits, so the masked value is compared with CS8; a test for
        // non-zero would also pass for other character sizes.
        EXPECT_EQ(tio.c_cflag & CSIZE, static_cast<tcflag_t>(CS8));
        EXPECT_EQ(tio.c_cflag & (PARENB | CSTOPB | CRTSCTS), 0u);
        // CLOCAL makes the driver ignore the modem control lines, and without CREAD nothing would
        // be received.
        EXPECT_NE(tio.c_cflag & CLOCAL, 0u);
        EXPECT_NE(tio.c_cflag & CREAD, 0u);
        // Frames open with 0x11 and close with 0x13, which are also the XON and XOFF characters.
        // With IXON set the driver would swallow them as flow control; ISTRIP would clear bit 7,
        // and the CR and NL flags would change or drop 0x0D and 0x0A inside a body.
        EXPECT_EQ(tio.c_iflag & (IXON | IXOFF | ISTRIP | ICRNL | INLCR | IGNCR), 0u);
        // ICANON would hold input back until a line end, ECHO would send the board its own bytes,
        // and ISIG would turn some byte values into signals.
        EXPECT_EQ(tio.c_lflag & (ICANON | ECHO | ISIG), 0u);
        EXPECT_EQ(tio.c_oflag & OPOST, 0u);
        // With VMIN and VTIME both 0 a read returns at once with whatever is there, even nothing,
        // so the thread does its waiting elsewhere and never inside a read.
        EXPECT_EQ(tio.c_cc[VMIN], 0);
        EXPECT_EQ(tio.c_cc[VTIME], 0);
        line.CloseLine();
    }
}

TEST(SerialLine, AMissingDeviceShowsTheMessageAndStaysClosed) {
    test::CRecordingMessageBox messages;
    CSerialLine line(LINE_RATE_FAST, "/dev/does-not-exist-tarnquill", messages);
    EXPECT_FALSE(line.IsOpen());
    EXPECT_EQ(messages.Messages(), std::vector<std::string>{"Cannot Open Connection To Board."});
    uint8_t b = 0;
    // On a closed line all three calls report 0 bytes, not a negative error, so a caller sees it
    // as a line with nothing to do.
    EXPECT_EQ(line.BytesWaiting(), 0);
    EXPECT_EQ(line.ReadBytes(&b, 1), 0);
    EXPECT_EQ(line.WriteBytes(&b, 1), 0);
}

// /dev/null opens without error but has no terminal settings, so the failure comes one step later
// than for a missing device and shows a different message.
TEST(SerialLine, ADeviceThatIsNoSerialLineIsRefused) {
    test::CRecordingMessageBox messages;
    CSerialLine line(LINE_RATE_FAST, "/dev/null", messages);
    EXPECT_FALSE(line.IsOpen());
    EXPECT_EQ(messages.Messages(), std::vector<std::string>{"Could not SetCommState"});
}

TEST(SerialLine, ClosingPausesOneSecond) {
    test::CPtyPair pty;
    test::CRecordingMessageBox messages;
    CSerialLine line(LINE_RATE_FAST, pty.DevicePath(), messages);
    const auto start = std::chrono::steady_clock::now();
    line.CloseLine();
    // Only the lower bound is checked, since a loaded machine may take longer. Every test that
    // closes an open line this way pays the same second.
    EXPECT_GE(std::chrono::steady_clock::now() - start, 1000ms);
    EXPECT_FALSE(line.IsOpen());
}

TEST(SerialLine, BytesBothWaysThroughTheReceiverThread) {
    test::CPtyPair pty;
    test::CRecordingMessageBox messages;
    CSerialLine line(LINE_RATE_FAST, pty.DevicePath(), messages);
    test::CRecordingFrameSink sink;
    CReceiverThread receiver(sink);
    receiver.Start(&line);

    // A complete frame of type 1: 0x11 0x12 opens it, 0x01 is the type, 0x00 the body, and 0x11
    // 0x13 closes it.
    const uint8_t command[] = {0x11, 0x12, 0x01, 0x00, 0x11, 0x13};
    receiver.QueueFrame(command, sizeof command);
    EXPECT_EQ(pty.Read(sizeof command, 10s), std::vector<uint8_t>(command, command + 6));

    // A sweep-sized frame arrives split across many reads.
    std::vector<uint8_t> payload(1200);
    // Steps of 7 modulo 256 pass through all byte values, so the payload also holds the lead byte:
    // k = 39 gives 273, which is 0x11.
    for (size_t k = 0; k < payload.size(); ++k) payload[k] = static_cast<uint8_t>(k * 7);
    const auto frame = test::InboundFrame(6, payload);
    for (size_t k = 0; k < frame.size(); k += 100) {
        pty.Write(std::vector<uint8_t>(frame.begin() + k,
                                       frame.begin() + std::min(frame.size(), k + 100)));
    }
    ASSERT_TRUE(sink.WaitFor(1, 20s));
    EXPECT_EQ(sink.Received()[0].Body, test::InboundBody(6, payload));
    receiver.Stop();
}

TEST(SerialLine, TheFarEndClosingMidFrameLeavesAClosedLine) {
    test::CPtyPair pty;
    test::CRecordingMessageBox messages;
    CSerialLine line(LINE_RATE_FAST, pty.DevicePath(), messages);
    test::CRecordingFrameSink sink;
    CReceiverThread receiver(sink);
    receiver.Start(&line);
    // The start of a type 6 frame with two body bytes and no closing pair, so the assembler is
    // left inside a frame.
    pty.Write({0x11, 0x12, 0x06, 0x01, 0x02});
    // Gives the receiver time to take these bytes before the far end goes away.
    std::this_thread::sleep_for(50ms);
    pty.CloseMaster();

    // The line is closed from the receiver thread, so the test polls for it; the deadline turns a
    // line that never closes into a failure, not a hang.
    const auto deadline = std::chrono::steady_clock::now() + 5s;
    while (line.IsOpen() && std::chrono::steady_clock::now() < deadline) {
        std::this_thread::sleep_for(5ms);
    }
    EXPECT_FALSE(line.IsOpen());
    EXPECT_FALSE(receiver.LineOpen());
    EXPECT_TRUE(sink.Received().empty());
    const uint8_t command[] = {0x11, 0x12, 0x01, 0x00, 0x11, 0x13};
    receiver.QueueFrame(command, sizeof command);  // queued for no line: no crash
    std::this_thread::sleep_for(20ms);
    receiver.Stop();
}

TEST(SerialLine, AFarEndThatStopsReadingGetsEveryFrameWholeOnceAndInOrder) {
    test::CPtyPair pty;
    ASSERT_TRUE(pty.Ok());
    test::CRecordingMessageBox messages;
    CSerialLine line(LINE_RATE_FAST, pty.DevicePath(), messages);
    test::CRecordingFrameSink sink;
    CReceiverThread receiver(sink);
    receiver.Start(&line);

    // Far more than the pseudo-terminal holds, with escaped bytes in every
    // frame, so the line fills up in the middle of frames.
    constexpr int FRAMES = 3000;
    // The sequence number goes first, low byte then high byte, so 300 becomes 0x2C 0x01. It tells
    // a lost, doubled or swapped frame from its neighbours.
    auto payloadOf = [](int seq) {
        return std::vector<uint8_t>{static_cast<uint8_t>(seq),
                                    static_cast<uint8_t>(seq >> 8),
                                    0x11,
                                    0x11,
                                    0x11,
                                    0x11,
                                    0x11,
                                    0x11,
                                    0x11,
                                    0x11,
                                    0x11,
                                    0x11};
    };
    for (int seq = 0; seq < FRAMES; ++seq) {
        uint8_t frame[ENCODE_BUFFER_BYTES];
        const std::vector<uint8_t> payload = payloadOf(seq);
        // EncodeFrame fills the buffer and returns the encoded length; arguments are evaluated
        // before the call, so the frame is complete when QueueFrame runs.
        receiver.QueueFrame(frame, EncodeFrame(4, payload.data(), int(payload.size()), frame));
    }
    std::this_thread::sleep_for(200ms);

    // Stalled: the thread still reads, at once.
    pty.Write(test::InboundFrame(3, {}));
    // Nobody has read the far end yet, so output is still blocked here. A thread stuck in a write
    // could not deliver this frame.
    ASSERT_TRUE(sink.WaitFor(1, 500ms)) << "input is read while output waits for room";

    // The far end reads again: nothing was cut, lost, doubled or reordered.
    std::vector<uint8_t> bytes;
    CFrameAssembler decoder;
    int next = 0;
    int stray = 0;
    const auto end = std::chrono::steady_clock::now() + 20s;
    while (next < FRAMES && std::chrono::steady_clock::now() < end) {
        for (uint8_t b : pty.Read(4096, 20ms)) {
            // Must look at the state before Push changes it. Between frames only a lead byte may
            // come, so anything else is the remains of a cut or repeated frame.
            if (decoder.State == CFrameAssembler::Idle && b != FRAME_LEAD) ++stray;
            decoder.Push(b);
            if (!decoder.IsComplete()) continue;
            ASSERT_EQ(decoder.FrameType, 4);
            std::vector<uint8_t> body(decoder.BodyBytes, decoder.BodyBytes + decoder.Length);
            std::vector<uint8_t> expected = payloadOf(next);
            // The encoder puts a 0x00 after the payload, and the decoder counts it as part of the
            // body.
            expected.push_back(0x00);
            ASSERT_EQ(body, expected) << "frame " << next;
            ++next;
            decoder.Reset();
        }
    }
    EXPECT_EQ(next, FRAMES);
    EXPECT_EQ(stray, 0);
    EXPECT_TRUE(pty.Read(1, 100ms).empty()) << "no frame twice";
    receiver.Stop();
}

}  // namespace
}  // namespace tq
