// The link bring-up against a board on a pseudo-terminal that answers the
// firmware request only at one line rate (or never).
#include <gtest/gtest.h>
#include <termios.h>

#include <atomic>
#include <thread>

#include "engine/AnalyzerState.h"
#include "engine/Commands.h"
#include "link/FrameFormat.h"
#include "link/FrameSink.h"
#include "link/LinkSession.h"
#include "link/SerialLine.h"
#include "support/InboundFrame.h"
#include "support/PtyPair.h"
#include "support/RecordingMessageBox.h"
#include "support/StateFactory.h"
#include "support/WaitUntil.h"

namespace tq {
namespace {

using namespace std::chrono_literals;

// Stands in for the dispatcher: reply 1 sets FirmwareReplied.
class CReplySink : public IFrameSink {
public:
    explicit CReplySink(CAnalyzerState& state) : State(state) {}
    void OnFrame(uint8_t type, const uint8_t*, int) override {
        CStateLockGuard hold(State.SweepLock);
        if (type == CMD_FIRMWARE) State.FirmwareReplied = 1;
        State.ReplyEvent[type].Pulse();
    }

private:
    CAnalyzerState& State;
};

// The far end: answers command 1 when the line runs at `answerRate`, and
// counts the requests it saw at each rate.
class CFakeBoard {
public:
    CFakeBoard(test::CPtyPair& pty, speed_t answerRate, int ignoreFirst = 0)
        : Pty(pty), AnswerRate(answerRate), IgnoreFirst(ignoreFirst) {
        Worker = std::thread([this] { Run(); });
    }
    ~CFakeBoard() {
        Done.store(true);
        Worker.join();
    }
    std::atomic<int> FastRequests{0};
    std::atomic<int> FallbackRequests{0};

private:
    void Run() {
        CFrameAssembler assembler;
        while (!Done.load()) {
            for (uint8_t b : Pty.Read(1, 5ms)) {
                assembler.Push(b);
                if (!assembler.IsComplete()) continue;
                if (assembler.FrameType == CMD_FIRMWARE) Answer();
                assembler.Reset();
            }
        }
    }
    void Answer() {
        const speed_t rate = cfgetospeed(&Settings());
        (rate == B115200 ? FastRequests : FallbackRequests).fetch_add(1);
        if (FastRequests.load() + FallbackRequests.load() <= IgnoreFirst) return;
        if (rate == AnswerRate) Pty.Write(test::InboundFrame(CMD_FIRMWARE, {'2', '.', '3', 0}));
    }
    const termios& Settings() {
        Current = Pty.Settings();
        return Current;
    }

    test::CPtyPair& Pty;
    speed_t AnswerRate;
    const int IgnoreFirst;
    termios Current{};
    std::atomic<bool> Done{false};
    std::thread Worker;
};

struct CBringUpCase {
    const char* What;
    speed_t AnswerRate;
    int FastRequests;
    int FallbackRequests;
    uint8_t Replied;
};

TEST(LinkBringUp, ProbesFastThenFallsBackOnce) {
    constexpr CBringUpCase cases[] = {
        {"answers at 115200", B115200, 1, 0, 1},
        {"answers at 38400 only", B38400, 1, 1, 1},
        {"silent", B0, 1, 1, 0},
    };
    for (const CBringUpCase& c : cases) {
        SCOPED_TRACE(c.What);
        test::CPtyPair pty;
        ASSERT_TRUE(pty.Ok());
        auto state = test::MakeState();
        CReplySink sink(*state);
        test::CRecordingMessageBox messages;
        CFakeBoard board(pty, c.AnswerRate);
        CLinkSession session(*state, sink, messages, pty.DevicePath(), {50ms, 500ms, 1000ms});
        std::atomic<int> ended{0};
        session.StartBringUp([&] { ended.fetch_add(1); });
        ASSERT_TRUE(test::WaitUntil([&] { return session.Phase() == EBringUpPhase::Ended; }, 60s))
            << "the bring-up never ended";
        session.Stop();

        EXPECT_EQ(ended.load(), 1);
        EXPECT_EQ(board.FastRequests.load(), c.FastRequests);
        EXPECT_EQ(board.FallbackRequests.load(), c.FallbackRequests);
        EXPECT_EQ(state->FirmwareReplied, c.Replied);
        EXPECT_TRUE(messages.Messages().empty());
        EXPECT_EQ(theSerialLine != nullptr && theSerialLine->IsOpen(), true);
        EXPECT_DOUBLE_EQ(session.Progress(), 1.0);
    }
    EXPECT_EQ(theSerialLine, nullptr);
}

TEST(LinkBringUp, LostFirmwareRepliesAreAskedForAgainWithinTheSecondPause) {
    struct CCase {
        const char* What;
        speed_t AnswerRate;
        int Lost;
        int FastRequests;
        int FallbackRequests;
    };
    // A 600 ms pause holds two more reply waits of 250 ms.
    constexpr CCase cases[] = {
        {"one lost", B115200, 1, 2, 0},
        {"two lost", B115200, 2, 3, 0},
        {"three unanswered: the fallback rate", B38400, 1, 3, 1},
    };
    for (const CCase& c : cases) {
        SCOPED_TRACE(c.What);
        test::CPtyPair pty;
        ASSERT_TRUE(pty.Ok());
        auto state = test::MakeState();
        CReplySink sink(*state);
        test::CRecordingMessageBox messages;
        CFakeBoard board(pty, c.AnswerRate, c.Lost);
        CLinkSession session(*state, sink, messages, pty.DevicePath(), {600ms, 250ms, 1000ms});
        session.StartBringUp({});
        ASSERT_TRUE(test::WaitUntil([&] { return session.Phase() == EBringUpPhase::Ended; }, 60s))
            << "the bring-up never ended";
        session.Stop();
        EXPECT_EQ(state->FirmwareReplied, 1);
        EXPECT_EQ(board.FastRequests.load(), c.FastRequests);
        EXPECT_EQ(board.FallbackRequests.load(), c.FallbackRequests);
    }
}

TEST(LinkBringUp, MissingDeviceIsReportedAtBothRates) {
    auto state = test::MakeState();
    CReplySink sink(*state);
    test::CRecordingMessageBox messages;
    CLinkSession session(*state, sink, messages, "/dev/tq-no-such-line", {10ms, 100ms, 1000ms});
    session.StartBringUp({});
    ASSERT_TRUE(test::WaitUntil([&] { return session.Phase() == EBringUpPhase::Ended; }, 60s))
        << "the bring-up never ended";
    EXPECT_EQ(messages.Messages(), (std::vector<std::string>{MSG_CANNOT_OPEN, MSG_CANNOT_OPEN}));
    EXPECT_EQ(state->FirmwareReplied, 0);
}

TEST(LinkBringUp, StopEndsAPauseAtOnce) {
    test::CPtyPair pty;
    ASSERT_TRUE(pty.Ok());
    auto state = test::MakeState();
    CReplySink sink(*state);
    test::CRecordingMessageBox messages;
    CLinkSession session(*state, sink, messages, pty.DevicePath(), {60s, 1000ms, 1000ms});
    std::atomic<int> ended{0};
    session.StartBringUp([&] { ended.fetch_add(1); });
    std::this_thread::sleep_for(50ms);
    const auto before = std::chrono::steady_clock::now();
    session.Stop();
    EXPECT_LT(std::chrono::steady_clock::now() - before, 10s);
    EXPECT_EQ(ended.load(), 1);
    EXPECT_FALSE(session.Receiver().Running());
    EXPECT_EQ(pty.Read(1, 50ms).size(), 0u);  // no probe went out
}

}  // namespace
}  // namespace tq
