// The command path: frames queued from any thread reach the line whole, once
// and in order; replies end the wait; waits that cannot succeed are not made.
#include <gtest/gtest.h>

#include <chrono>
#include <map>
#include <memory>
#include <thread>
#include <vector>

#include "engine/AnalyzerState.h"
#include "engine/Commands.h"
#include "link/CommandLink.h"
#include "link/ReceiverThread.h"
#include "link/SerialLine.h"
#include "support/InboundFrame.h"
#include "support/MemoryPipe.h"
#include "support/PtyPair.h"
#include "support/RecordingFrameSink.h"
#include "support/RecordingMessageBox.h"
#include "support/StateFactory.h"

namespace tq {
namespace {

using namespace std::chrono_literals;
using Clock = std::chrono::steady_clock;

// A board that answers every command with an empty reply of the same type.
class CEchoBoardPipe : public test::CMemoryPipe {
public:
    int WriteBytes(const uint8_t* buffer, int count) override {
        const int n = CMemoryPipe::WriteBytes(buffer, count);
        for (int k = 0; k < count; ++k) {
            Decoder.Push(buffer[k]);
            if (Decoder.IsComplete()) {
                if (Answer) Feed(test::InboundFrame(Decoder.FrameType, {}));
                Decoder.Reset();
            }
        }
        return n;
    }
    bool Answer = true;

private:
    CFrameAssembler Decoder;
};

// Pulses the reply event of every frame, as the dispatcher does.
class CReplySink : public test::CRecordingFrameSink {
public:
    explicit CReplySink(CAnalyzerState& state) : State(state) {}
    void OnFrame(uint8_t type, const uint8_t* body, int length) override {
        test::CRecordingFrameSink::OnFrame(type, body, length);
        if (type < MAX_TYPES) State.ReplyEvent[type].Pulse();
    }

private:
    CAnalyzerState& State;
};

struct CLinkFixture {
    explicit CLinkFixture(std::chrono::milliseconds timeout)
        : State(test::MakeState()), Sink(*State), Receiver(Sink), Link(*State, Receiver, timeout) {
        State->Transport = &Link;
        Receiver.Start(&Pipe);
    }
    ~CLinkFixture() { Receiver.Stop(); }

    // Outbound frames decoded from everything written, in line order.
    std::vector<test::CFrameExpectation> WrittenFrames() const {
        CFrameAssembler decoder;
        std::vector<test::CFrameExpectation> frames;
        for (uint8_t b : Pipe.Written()) {
            decoder.Push(b);
            if (decoder.IsComplete()) {
                frames.push_back(
                    {decoder.FrameType,
                     std::vector<uint8_t>(decoder.BodyBytes, decoder.BodyBytes + decoder.Length)});
                decoder.Reset();
            }
        }
        return frames;
    }

    CEchoBoardPipe Pipe;
    std::unique_ptr<CAnalyzerState> State;
    CReplySink Sink;
    CReceiverThread Receiver;
    CCommandLink Link;
};

TEST(CommandPath, ManySendersOnSeveralThreadsEachFrameWholeOnceInOrder) {
    CLinkFixture link(5s);
    constexpr int SENDERS = 4;
    constexpr int EACH = 60;
    std::vector<std::thread> senders;
    std::atomic<int> replied{0};
    for (int t = 0; t < SENDERS; ++t) {
        senders.emplace_back([&, t] {
            for (int seq = 0; seq < EACH; ++seq) {
                // 0x11 in the payload checks that escaped frames stay whole too.
                const uint8_t payload[3] = {static_cast<uint8_t>(t), static_cast<uint8_t>(seq),
                                            0x11};
                replied += link.State->SendCommand(CMD_TRIGGER, payload, 3);
            }
        });
    }
    for (auto& s : senders) s.join();
    EXPECT_EQ(replied.load(), SENDERS * EACH) << "no sender timed out";
    // One reply wakes every sender waiting on its type, so the last frames
    // may still be on their way out when the senders are done.
    const auto deadline = Clock::now() + 5s;
    while (link.WrittenFrames().size() < SENDERS * EACH && Clock::now() < deadline) {
        std::this_thread::sleep_for(1ms);
    }

    for (const auto& call : link.Pipe.WriteCalls()) {
        ASSERT_EQ(call.front(), FRAME_LEAD);  // each write is one whole frame
        ASSERT_EQ(call[call.size() - 1], FRAME_END);
    }
    std::map<int, int> nextSeq;
    const auto frames = link.WrittenFrames();
    ASSERT_EQ(frames.size(), static_cast<size_t>(SENDERS * EACH));
    for (const auto& frame : frames) {
        ASSERT_EQ(frame.Type, CMD_TRIGGER);
        ASSERT_EQ(frame.Body.size(), 4u);
        EXPECT_EQ(frame.Body[1], nextSeq[frame.Body[0]]++) << "sender " << int(frame.Body[0]);
        EXPECT_EQ(frame.Body[2], 0x11);
        EXPECT_EQ(frame.Body[3], 0x00);
    }
}

TEST(CommandPath, ANeverAnsweredCommandTimesOutAfterTheFrameWasWritten) {
    CLinkFixture link(60ms);
    link.Pipe.Answer = false;
    const auto start = Clock::now();
    EXPECT_EQ(RequestFirmware(*link.State), 0);
    EXPECT_GE(Clock::now() - start, 60ms);
    EXPECT_EQ(link.Pipe.Written(), (std::vector<uint8_t>{0x11, 0x12, 0x01, 0x00, 0x11, 0x13}));
}

TEST(CommandPath, CommandsFromTheReceiverThreadAreQueuedWithoutWaiting) {
    CLinkFixture link(10s);
    std::atomic<int> chained{-1};
    std::atomic<int64_t> tookMs{-1};
    // Reply 1 chains command 2 from inside the receiver thread, as the dispatcher does.
    link.Sink.OnEach = [&](uint8_t type) {
        if (type != CMD_FIRMWARE) return;
        const auto start = Clock::now();
        chained = RequestSerial(*link.State);
        tookMs =
            std::chrono::duration_cast<std::chrono::milliseconds>(Clock::now() - start).count();
    };
    EXPECT_EQ(RequestFirmware(*link.State), 1);
    ASSERT_TRUE(link.Sink.WaitFor(2, 5s)) << "reply 2 came back at reply speed";
    EXPECT_EQ(chained.load(), 0);
    EXPECT_LT(tookMs.load(), 1000);
    const auto frames = link.WrittenFrames();
    ASSERT_EQ(frames.size(), 2u);
    EXPECT_EQ(frames[1].Type, CMD_SERIAL);
}

TEST(CommandPath, WithoutAnOpenLineCommandsWaitForNothingAndStayQueued) {
    CLinkFixture link(10s);
    link.Pipe.Open = false;
    const auto start = Clock::now();
    EXPECT_EQ(RequestFirmware(*link.State), 0);
    EXPECT_LT(Clock::now() - start, 1s);
    std::this_thread::sleep_for(30ms);
    EXPECT_TRUE(link.Pipe.Written().empty());
    // A line that comes back is handed over with the thread parked.
    link.Receiver.Suspend();
    link.Pipe.Open = true;
    link.Receiver.Resume();
    ASSERT_TRUE(link.Sink.WaitFor(1, 5s)) << "the queued frame goes out once the line is there";
    EXPECT_EQ(link.WrittenFrames().size(), 1u);
}

TEST(ReceiverThread, SuspendParksTheThreadAndStopEndsItEvenWhenParked) {
    test::CMemoryPipe pipe;
    test::CRecordingFrameSink sink;
    CReceiverThread receiver(sink);
    receiver.Start(&pipe, /*suspended=*/true);
    pipe.Feed(test::InboundFrame(3, {}));
    std::this_thread::sleep_for(30ms);
    EXPECT_TRUE(sink.Received().empty()) << "parked from the start";
    receiver.Resume();
    ASSERT_TRUE(sink.WaitFor(1, 5s));

    receiver.Suspend();
    pipe.Feed(test::InboundFrame(4, {}));
    std::this_thread::sleep_for(30ms);
    EXPECT_EQ(sink.Received().size(), 1u);
    test::CMemoryPipe other;
    receiver.SetPipe(&other);
    other.Feed(test::InboundFrame(5, {}));
    receiver.Resume();
    ASSERT_TRUE(sink.WaitFor(2, 5s));
    EXPECT_EQ(sink.Received()[1].Type, 5);

    receiver.Suspend();
    receiver.Stop();
    EXPECT_FALSE(receiver.Running());
    receiver.Stop();  // a second stop is harmless
}

// A board that streams without a pause for a given number of reads, then
// falls quiet; after the first write it streams once more. Each write notes
// whether input was waiting when it came.
class CStreamingPipe : public test::CMemoryPipe {
public:
    CStreamingPipe(int reads, int readsAfterWrite) : ReadsLeft(reads), Again(readsAfterWrite) {}
    int BytesWaiting() override {
        int waiting = CMemoryPipe::BytesWaiting();
        if (waiting == 0 && ReadsLeft.load() > 0) {
            ReadsLeft.fetch_sub(1);
            Feed(test::InboundFrame(6, std::vector<uint8_t>(40, 0x11)));
            waiting = CMemoryPipe::BytesWaiting();
        }
        return waiting;
    }
    int WriteBytes(const uint8_t* buffer, int count) override {
        if (CMemoryPipe::BytesWaiting() > 0 || ReadsLeft.load() > 0) InputWaitingAtWrite = true;
        if (Receiver != nullptr && WakeupsAtFirstWrite.load() == ~0ull) {
            WakeupsAtFirstWrite.store(Receiver.load()->Wakeups());
        }
        FramesAtWrite.push_back(FramesSeen.load());
        ReadsLeft.store(Again.exchange(0));
        return CMemoryPipe::WriteBytes(buffer, count);
    }

    std::atomic<int> ReadsLeft;
    std::atomic<int> Again;
    std::atomic<bool> InputWaitingAtWrite{false};
    std::atomic<CReceiverThread*> Receiver{nullptr};
    std::atomic<uint64_t> WakeupsAtFirstWrite{~0ull};
    std::atomic<int> FramesSeen{0};
    std::vector<int> FramesAtWrite;  // receiver thread only
};

TEST(ReceiverThread, AQueuedFrameWaitsForTheFirstPassWithoutInput) {
    CStreamingPipe pipe(400, 300);
    test::CRecordingFrameSink sink;
    CReceiverThread receiver(sink);
    pipe.Receiver = &receiver;
    const uint8_t command[] = {0x11, 0x12, 0x04, 0x00, 0x11, 0x13};
    // The second command is queued by the receiver thread itself while the
    // board streams, as the dispatcher does.
    sink.OnEach = [&](uint8_t) {
        if (pipe.FramesSeen.fetch_add(1) + 1 == 550) receiver.QueueFrame(command, sizeof command);
    };
    receiver.QueueFrame(command, sizeof command);
    receiver.Start(&pipe);
    ASSERT_TRUE(sink.WaitFor(700, 5s));
    const auto deadline = Clock::now() + 5s;
    while (pipe.Written().size() < 2 * sizeof command && Clock::now() < deadline) {
        std::this_thread::sleep_for(1ms);
    }
    receiver.Stop();
    EXPECT_EQ(pipe.Written().size(), 2 * sizeof command);
    EXPECT_FALSE(pipe.InputWaitingAtWrite.load()) << "written while the board streamed";
    EXPECT_EQ(pipe.WakeupsAtFirstWrite.load(), 0u) << "the first quiet pass writes, no sleep first";
    EXPECT_EQ(pipe.FramesAtWrite, (std::vector<int>{400, 700}));
}

TEST(ReceiverThread, AnIdleLineSleepsUntilStopWhichReturnsAtOnce) {
    test::CPtyPair pty;
    ASSERT_TRUE(pty.Ok());
    test::CRecordingMessageBox messages;
    CSerialLine line(LINE_RATE_FAST, pty.DevicePath(), messages);
    test::CRecordingFrameSink sink;
    CReceiverThread receiver(sink);
    receiver.Start(&line);
    std::this_thread::sleep_for(300ms);
    EXPECT_LE(receiver.Wakeups(), 1u) << "no clock wakes an idle line";

    pty.Write(test::InboundFrame(3, {}));
    ASSERT_TRUE(sink.WaitFor(1, 5s)) << "input wakes it";
    const auto before = Clock::now();
    receiver.Stop();
    EXPECT_LT(Clock::now() - before, 100ms);
    EXPECT_FALSE(receiver.Running());
}

}  // namespace
}  // namespace tq
