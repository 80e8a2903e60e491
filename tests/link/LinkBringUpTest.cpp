// The link bring-up against a board on a pseudo-terminal that answers the
// firmware request only at one line rate (or never).
#include <gtest/gtest.h>
#include <termios.h>

#include <atomic>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "engine/AnalyzerState.h"
#include "engine/Commands.h"
#include "link/Dispatch.h"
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
    // The flag is set before the pulse and under the same lock, so code woken by the event that
    // then takes SweepLock finds FirmwareReplied already 1. Frames of other types only pulse their
    // own event, and the payload is ignored.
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
        // The thread starts in the constructor body, once the members Run uses have been
        // initialised.
        Worker = std::thread([this] { Run(); });
    }
    // Done has to be set before the join, or Run would never leave its loop. The join keeps the
    // thread from using members that are being destroyed.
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
            // The short read timeout lets the loop look at Done again even when nothing arrives.
            for (uint8_t b : Pty.Read(1, 5ms)) {
                assembler.Push(b);
                if (!assembler.IsComplete()) continue;
                if (assembler.FrameType == CMD_FIRMWARE) Answer();
                // The assembler is reset after each complete frame, answered or not, so the next
                // byte begins a new one.
                assembler.Reset();
            }
        }
    }
    // A request is counted before the choice to answer it, so lost ones show in the totals too.
    // With IgnoreFirst 1, the first request makes the total 1 and is dropped; the second makes it
    // 2 and can be answered.
    void Answer() {
        // A pseudo-terminal carries bytes whatever speed is set, so the board must read the line's
        // current setting itself to act deaf at the wrong rate.
        const speed_t rate = cfgetospeed(&Settings());
        (rate == B115200 ? FastRequests : FallbackRequests).fetch_add(1);
        if (FastRequests.load() + FallbackRequests.load() <= IgnoreFirst) return;
        if (rate == AnswerRate) Pty.Write(test::InboundFrame(CMD_FIRMWARE, {'2', '.', '3', 0}));
    }
    // cfgetospeed needs the address of a termios, so the settings are kept in a member rather than
    // a temporary. Only the worker thread touches it.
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

// The fake board's counts are bounded, not fixed: a loaded machine may
// fit one request fewer into a rate's window, never one more.
struct CBringUpCase {
    const char* What;
    speed_t AnswerRate;
    int Lost;  // requests the board leaves unanswered first
    int FastAtLeast, FastAtMost;
    int FallbackAtLeast, FallbackAtMost;
    uint8_t Replied;
};

// A window of 50 + 900 ms per rate holds requests at 0, 250, 500 and 750 ms:
// room for the third on a loaded machine.
constexpr CBringUpTiming SHORT_BRING_UP{50ms, 900ms, 1000ms, 250ms};

TEST(LinkBringUp, RepeatsTheProbeThenFallsBackOnce) {
    // With two replies lost, the requests at 0 and 250 ms go unanswered and the one at 500 ms gets
    // the reply, hence exactly 3. A board at 38400 lets up to 4 fast requests pass, then answers
    // the first fallback one. B0 stands for a rate the line is not run at, so that board stays
    // silent.
    constexpr CBringUpCase cases[] = {
        {"answers at 115200", B115200, 0, 1, 1, 0, 0, 1},
        {"one reply lost: the next repeat", B115200, 1, 2, 2, 0, 0, 1},
        {"two replies lost", B115200, 2, 3, 3, 0, 0, 1},
        {"answers at 38400 only", B38400, 0, 1, 4, 1, 1, 1},
        {"silent", B0, 0, 1, 4, 1, 4, 0},
    };
    for (const CBringUpCase& c : cases) {
        SCOPED_TRACE(c.What);
        test::CPtyPair pty;
        ASSERT_TRUE(pty.Ok());
        auto state = test::MakeState();
        CReplySink sink(*state);
        test::CRecordingMessageBox messages;
        // The board is declared before the session, so it is already running when the bring-up
        // starts and is destroyed after the session.
        CFakeBoard board(pty, c.AnswerRate, c.Lost);
        CLinkSession session(*state, sink, messages, pty.DevicePath(), SHORT_BRING_UP);
        std::atomic<int> ended{0};
        session.StartBringUp([&] { ended.fetch_add(1); });
        ASSERT_TRUE(test::WaitUntil([&] { return session.Phase() == EBringUpPhase::Ended; }, 60s))
            << "the bring-up never ended";
        session.Stop();

        EXPECT_EQ(ended.load(), 1);
        EXPECT_GE(board.FastRequests.load(), c.FastAtLeast);
        EXPECT_LE(board.FastRequests.load(), c.FastAtMost);
        EXPECT_GE(board.FallbackRequests.load(), c.FallbackAtLeast);
        EXPECT_LE(board.FallbackRequests.load(), c.FallbackAtMost);
        // The session's own count must match what the board received over both rates.
        EXPECT_EQ(session.FirmwareRequests(),
                  uint64_t(board.FastRequests.load() + board.FallbackRequests.load()));
        EXPECT_EQ(state->FirmwareReplied, c.Replied);
        EXPECT_TRUE(messages.Messages().empty());
        // Stop leaves the line open; the check after the loop shows it is gone once the session
        // has been destroyed.
        EXPECT_EQ(theSerialLine != nullptr && theSerialLine->IsOpen(), true);
        EXPECT_DOUBLE_EQ(session.Progress(), 1.0);
    }
    EXPECT_EQ(theSerialLine, nullptr);
}

TEST(LinkBringUp, AReplyToAnEarlierRepeatDoesNotStartTheChainAgain) {
    test::CPtyPair pty;
    ASSERT_TRUE(pty.Ok());
    auto state = test::MakeState();
    CReplySink sink(*state);
    test::CRecordingMessageBox messages;
    // No fake board runs here: the test itself plays the far end, so requests stay unanswered
    // until it writes a reply.
    CLinkSession session(*state, sink, messages, pty.DevicePath(), SHORT_BRING_UP);
    session.StartBringUp({});
    // Two requests unanswered, then replies to both: the chain moves once.
    ASSERT_TRUE(test::WaitUntil([&] { return session.FirmwareRequests() >= 2; }, 5s));
    {
        // Both fields change under one hold of the lock, so code that takes SweepLock sees either
        // none of the reply's effects or both.
        CStateLockGuard hold(state->SweepLock);
        state->StartupChain.Awaits = MSG_SERIAL;  // as the first reply left it
        state->FirmwareReplied = 1;
    }
    // The count is taken after the chain has moved, so a repeat sent just before that is included
    // and does not fail the check below.
    const uint64_t sent = session.FirmwareRequests();
    pty.Write(test::InboundFrame(CMD_FIRMWARE, {'2', '.', '3', 0}));
    ASSERT_TRUE(test::WaitUntil([&] { return session.Phase() == EBringUpPhase::Ended; }, 60s))
        << "the bring-up never ended";
    session.Stop();
    EXPECT_EQ(session.FirmwareRequests(), sent) << "no repeat once the chain moved on";
    EXPECT_EQ(state->StartupChain.Awaits, MSG_SERIAL);
}

TEST(LinkBringUp, MissingDeviceIsReportedAtBothRates) {
    auto state = test::MakeState();
    CReplySink sink(*state);
    test::CRecordingMessageBox messages;
    CLinkSession session(*state, sink, messages, "/dev/tq-no-such-line", {10ms, 100ms, 1000ms});
    session.StartBringUp({});
    ASSERT_TRUE(test::WaitUntil([&] { return session.Phase() == EBringUpPhase::Ended; }, 60s))
        << "the bring-up never ended";
    // One message for each of the two rates, since the open is tried again at the fallback rate.
    EXPECT_EQ(messages.Messages(), (std::vector<std::string>{MSG_CANNOT_OPEN, MSG_CANNOT_OPEN}));
    EXPECT_EQ(state->FirmwareReplied, 0);
}

// Lines the reports were given, from the link's threads.
class CReportLog {
public:
    // The callbacks keep a pointer to this log, so it must outlive the session they are given to.
    CLinkReports Reports() {
        return {[this](const std::string& line) { Add(ProblemLines, line); },
                [this](const std::string& text) { Add(StatusTexts, text); }};
    }
    std::vector<std::string> Problems() { return Copy(ProblemLines); }
    std::vector<std::string> Statuses() { return Copy(StatusTexts); }

private:
    void Add(std::vector<std::string>& to, const std::string& line) {
        std::lock_guard lock(Mutex);
        to.push_back(line);
    }
    // Copying under the lock lets the test compare the lines while link threads may still add
    // more.
    std::vector<std::string> Copy(const std::vector<std::string>& lines) {
        std::lock_guard lock(Mutex);
        return lines;
    }
    std::mutex Mutex;
    std::vector<std::string> ProblemLines, StatusTexts;
};

TEST(LinkBringUp, AFailedBringUpSaysOnceWhyForTheDeviceTried) {
    test::CPtyPair pty;
    ASSERT_TRUE(pty.Ok());
    struct CCase {
        const char* What;
        // A std::string, because the pseudo-terminal's path is known only at run time.
        std::string Device;
        bool Searched;
        std::string Reason;
    };
    const CCase cases[] = {
        {"a configured device that is not there", "/dev/tq-no-such-line", false,
         "/dev/tq-no-such-line: no such device"},
        {"the search found nothing", "/dev/tq-no-such-line", true, "no serial device found"},
        {"a device that never answers", pty.DevicePath(), false,
         pty.DevicePath() + ": no reply at 115200 or 38400 bit/s"},
    };
    for (const CCase& c : cases) {
        SCOPED_TRACE(c.What);
        auto state = test::MakeState();
        CReplySink sink(*state);
        test::CRecordingMessageBox messages;
        CReportLog log;
        CLinkSession session(*state, sink, messages, c.Device, SHORT_BRING_UP);
        session.SetReports(log.Reports());
        // The search returns the same absent path as the first case, so only the fact of searching
        // turns "no such device" into "no serial device found".
        if (c.Searched) session.SetDeviceSearch([&] { return c.Device; });
        session.StartBringUp({});
        ASSERT_TRUE(test::WaitUntil([&] { return session.Phase() == EBringUpPhase::Ended; }, 60s))
            << "the bring-up never ended";
        // The watch waits for a device to appear: nothing more is tried or said.
        std::this_thread::sleep_for(100ms);
        session.Stop();
        // Comparing with a one-element vector also checks the count: two rates are tried, yet the
        // reason is reported once.
        EXPECT_EQ(log.Problems(), std::vector<std::string>{c.Reason});
        EXPECT_EQ(log.Statuses(), std::vector<std::string>{c.Reason});
        EXPECT_EQ(session.StatusText(), c.Reason);
        EXPECT_EQ(session.ReconnectAttempts(), 0u);
    }
}

TEST(LinkBringUp, StopEndsAPauseAtOnce) {
    test::CPtyPair pty;
    ASSERT_TRUE(pty.Ok());
    auto state = test::MakeState();
    CReplySink sink(*state);
    test::CRecordingMessageBox messages;
    // Both the first pause and the repeat interval are 60 s, so a Stop that waited either out
    // would break the 10 s limit below.
    CLinkSession session(*state, sink, messages, pty.DevicePath(), {60s, 1000ms, 1000ms, 60s});
    std::atomic<int> ended{0};
    session.StartBringUp([&] { ended.fetch_add(1); });
    // Waiting for the first request makes sure the bring-up is under way before Stop is called.
    ASSERT_TRUE(test::WaitUntil([&] { return session.FirmwareRequests() == 1; }, 5s));
    const auto before = std::chrono::steady_clock::now();
    session.Stop();
    EXPECT_LT(std::chrono::steady_clock::now() - before, 10s);
    // The end callback runs once even when the bring-up is cut short.
    EXPECT_EQ(ended.load(), 1);
    EXPECT_FALSE(session.Receiver().Running());
    EXPECT_EQ(session.FirmwareRequests(), 1u) << "command 1 went out at once, and only once";
}

}  // namespace
}  // namespace tq
