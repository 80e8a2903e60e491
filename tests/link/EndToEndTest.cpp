// The link end to end over a pseudo-terminal: the real serial line, receiver
// thread, dispatcher and command path against a small scripted board.
#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <cstring>
#include <functional>
#include <memory>
#include <mutex>
#include <thread>
#include <vector>

#include "DispatchTestState.h"
#include "IngestionFrames.h"
#include "engine/AnalyzerState.h"
#include "engine/ByteOrder.h"
#include "engine/Commands.h"
#include "engine/StateLock.h"
#include "link/CommandLink.h"
#include "link/DispatchSink.h"
#include "link/FrameFormat.h"
#include "link/ReceiverThread.h"
#include "link/SerialLine.h"
#include "support/InboundFrame.h"
#include "support/PtyPair.h"
#include "support/RecordingMessageBox.h"
#include "support/StateFactory.h"

namespace tq {
namespace {

using namespace std::chrono_literals;

// Each point is one raw step below the one before, so a segment stored at the wrong offset shows
// up as wrong levels.
std::vector<int16_t> SweepLevels(int16_t base, int points) {
    std::vector<int16_t> out;
    for (int k = 0; k < points; ++k) out.push_back(static_cast<int16_t>(base - k));
    return out;
}

// Answers every command the way the board does: replies 1, 2 and 8 with its
// identity and bands, and after command 3 or 4 a sweep of two segments of the
// plan it was last given. One corrupted segment goes out first, once.
class CScriptedBoard {
public:
    // Keeps a reference, so the terminal pair must outlive the board.
    explicit CScriptedBoard(const test::CPtyPair& pty) : Pty(pty) {}
    ~CScriptedBoard() { Stop(); }

    void Start() { Worker = std::thread(&CScriptedBoard::Run, this); }
    // May be called more than once: the fixture stops the board and the destructor does so again.
    // The joinable test also covers a board that was never started.
    void Stop() {
        Stopping.store(true);
        if (Worker.joinable()) Worker.join();
    }

    std::vector<test::CSentCommand> Commands() const {
        std::lock_guard lock(Mutex);
        return Received;
    }

    // In sixteenths of a dB, so the first sweep starts at -60.0.
    static constexpr int16_t FIRST_SWEEP_BASE = -960;

private:
    void Run() {
        auto assembler = std::make_unique<CFrameAssembler>();
        while (!Stopping.load()) {
            // The short read time lets the loop look at Stopping again while the line is silent;
            // Stop depends on that to finish its join.
            for (uint8_t b : Pty.Read(1, 5ms)) {
                assembler->Push(b);
                if (!assembler->IsComplete()) continue;
                // Outbound bodies end in a 0x00 trailer instead of a check byte.
                const std::vector<uint8_t> payload(assembler->BodyBytes,
                                                   assembler->BodyBytes + assembler->Length - 1);
                const uint8_t type = assembler->FrameType;
                assembler->Reset();
                {
                    std::lock_guard lock(Mutex);
                    // Recorded before the answer goes out, so once a sender has its reply the
                    // command is already in the list. The lock is released before the writing
                    // starts.
                    Received.push_back({type, payload});
                }
                Answer(type, payload);
            }
        }
    }

    void Send(uint8_t type, const std::vector<uint8_t>& payload) {
        Pty.Write(test::InboundFrame(type, payload));
    }

    // Sends the plan as two equal segments, so Bins has to be even. Each sweep starts 16 raw
    // units, or 1 dB, above the last (-960, -944, -928), which lets a test tell them apart.
    void SendSweep() {
        const uint32_t half = Plan.Bins / 2;
        const int16_t base = static_cast<int16_t>(FIRST_SWEEP_BASE + 16 * Sweeps++);
        const std::vector<int16_t> levels = SweepLevels(base, static_cast<int>(Plan.Bins));
        for (uint32_t part = 0; part < 2; ++part) {
            const std::vector<int16_t> segment(levels.begin() + part * half,
                                               levels.begin() + (part + 1) * half);
            // The second half starts half the points times the stride further on: 48200 for the
            // first plan, 50200 for the plan the test requests later.
            Send(6, test::SweepSegment(Plan, Plan.StartBin + part * half * Plan.Stride, segment));
        }
    }

    void Answer(uint8_t type, const std::vector<uint8_t>& payload) {
        switch (type) {
            case 1:
                Send(1, {'2', '.', '1', '0', 0});
                break;
            case 2:
                Send(2, {'Q', 'W', '1', '2', '3', '4', '5', '6'});
                break;
            case 8: {
                std::vector<uint8_t> table = {2};
                // The two bands meet at 49000, so the host should merge them into a single range.
                for (uint32_t v : {48000u, 49000u, 49000u, 50000u}) test::AppendU32(table, v);
                Send(8, table);
                break;
            }
            case 3: {
                Send(3, {});
                std::vector<uint8_t> corrupted =
                    test::InboundFrame(6, test::SweepSegment(Plan, Plan.StartBin, {16}));
                // Counted from the end: the two end marker bytes come last, with the check byte
                // just before them.
                corrupted[corrupted.size() - 3] ^= 0x01;  // the check byte
                Pty.Write(corrupted);
                SendSweep();
                SendSweep();
                break;
            }
            case 4:
                // The payload is two 32-bit and two 16-bit values, 12 bytes in all, in the order
                // of the plan's fields.
                Plan = {GetU32(payload.data()), GetU32(payload.data() + 4),
                        GetU16(payload.data() + 8), GetU16(payload.data() + 10)};
                // The reply has to go first, because its dispatch resets the traces and would wipe
                // out a sweep sent ahead of it.
                Send(4, {});
                SendSweep();
                break;
            default:
                Send(type, {});
                break;
        }
    }

    const test::CPtyPair& Pty;
    std::thread Worker;
    std::atomic<bool> Stopping{false};
    mutable std::mutex Mutex;
    std::vector<test::CSentCommand> Received;
    // Used by the worker thread alone, like Sweeps, so neither needs the lock.
    test::CSweepPlan Plan{48000, 400, 1, 1600};
    int Sweeps = 0;
};

class EndToEndTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(Pty.Ok());
        Line = std::make_unique<CSerialLine>(LINE_RATE_FAST, Pty.DevicePath(), Box);
        ASSERT_TRUE(Line->IsOpen());
        State->MainWindow = &Poster;
        // A wait that could not end early would take far longer than the
        // test allows, so a chain that waited for its replies would fail it.
        State->Transport = &Link;
        Board.Start();
        Receiver.Start(Line.get());
    }
    // The receiver stops first, so no dispatch can still be using the transport when it is
    // cleared.
    void TearDown() override {
        Receiver.Stop();
        Board.Stop();
        State->Transport = nullptr;
    }

    // Polls the state under its lock until `done` holds or the time is up.
    bool WaitFor(const std::function<bool(const CAnalyzerState&)>& done) {
        const auto end = std::chrono::steady_clock::now() + 3s;
        while (std::chrono::steady_clock::now() < end) {
            {
                // The lock is let go before the sleep; holding it there would keep the receiver
                // from storing the segments being waited for.
                CStateLockGuard guard(State->SweepLock);
                if (done(*State)) return true;
            }
            std::this_thread::sleep_for(2ms);
        }
        return false;
    }

    // The order of these members matters. Later ones hold references to earlier ones, and as
    // destruction runs backwards, the users go before what they use.
    test::CPtyPair Pty;
    test::CRecordingMessageBox Box;
    std::unique_ptr<CSerialLine> Line;
    std::unique_ptr<CAnalyzerState> State = test::MakeState();
    test::CRecordingPoster Poster;
    CDispatchSink Sink{*State};
    CReceiverThread Receiver{Sink};
    // One full reply wait of 10 seconds is longer than the 3 seconds WaitFor allows.
    CCommandLink Link{*State, Receiver, std::chrono::milliseconds(10000)};
    CScriptedBoard Board{Pty};
};

TEST_F(EndToEndTest, BringUpChainsAtReplySpeedAndSweepsBecomeTraces) {
    // On the main view, where every segment asks for a repaint.
    State->StartScreenDone = 1;
    EXPECT_EQ(RequestFirmware(*State), 1);

    const int16_t secondBase = CScriptedBoard::FIRST_SWEEP_BASE + 16;
    ASSERT_TRUE(WaitFor([&](const CAnalyzerState& s) {
        return s.SweepComplete == 1 && s.TraceRecord[1].Level[0] == secondBase * 0.0625 &&
               Sink.FramesDispatched() == 8u;
    }));
    {
        CStateLockGuard guard(State->SweepLock);
        EXPECT_STREQ(State->FirmwareVersion, "2.10");
        EXPECT_EQ(State->FirmwareReplied, 1);
        EXPECT_STREQ(State->SerialNumber, "QW123456");
        EXPECT_EQ(State->Band2400, 1);
        ASSERT_EQ(State->CoverageCount, 1);
        EXPECT_EQ(State->CoverageStop[0], 50000u);
        EXPECT_EQ(State->AcqMode, ACQ_NORMAL);
        const std::vector<int16_t> levels = SweepLevels(secondBase, 400);
        for (int i = 0; i < 400; ++i) {
            ASSERT_EQ(State->TraceRecord[1].Level[i], levels[i] * 0.0625) << i;
        }
        EXPECT_DOUBLE_EQ(State->SetCenterMHz, 2410.0);
        EXPECT_EQ(State->PlanChanged, 1);
    }
    EXPECT_EQ(Board.Commands(),
              (std::vector<test::CSentCommand>{{1, {}}, {2, {}}, {8, {}}, {3, {ACQ_NORMAL}}}));
    EXPECT_EQ(Sink.FramesRejected(), 1u);

    // A sweep request from the UI side waits for its reply and goes out as
    // exactly its 12 bytes; the board's next sweep carries the new plan.
    const std::vector<uint8_t> request = {0x50, 0xC3, 0, 0, 200, 0, 0, 0, 2, 0, 0x20, 0x03};
    EXPECT_EQ(State->SendCommand(CMD_SWEEP, request.data(), 12), 1);
    EXPECT_EQ(Board.Commands().back(), (test::CSentCommand{CMD_SWEEP, request}));
    ASSERT_TRUE(WaitFor(
        [](const CAnalyzerState& s) { return s.StartBin() == 50000 && s.SweepComplete == 1; }));
    {
        CStateLockGuard guard(State->SweepLock);
        EXPECT_DOUBLE_EQ(State->SetSpanMHz, 20.0);
        EXPECT_EQ(State->RbwKHz, 100.0);
        EXPECT_EQ(State->TraceRecord[1].Level[199], (secondBase + 16 - 199) * 0.0625);
    }
    int repaints = 0;
    for (const test::CPost& post : Poster.Posts()) {
        EXPECT_EQ(post, (test::CPost{WM_APP_REPAINT, 6}));
        ++repaints;
    }
    EXPECT_EQ(repaints, 6);
    EXPECT_TRUE(Box.Messages().empty());
}

}  // namespace
}  // namespace tq
