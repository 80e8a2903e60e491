// The analyzer's link (serial line, receiver thread, command path) against
// the in-process simulated board over a real pseudo-terminal. Frames go to a
// recording sink that stands where the dispatcher goes: it checks each frame
// and wakes the sender waiting for that reply type.
#pragma once

#include <gtest/gtest.h>

#include <chrono>
#include <condition_variable>
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "engine/AnalyzerState.h"
#include "engine/Commands.h"
#include "link/CommandLink.h"
#include "link/DispatchSink.h"
#include "link/FrameSink.h"
#include "link/ReceiverThread.h"
#include "link/SerialLine.h"
#include "sim/BoardRunner.h"
#include "support/RecordingMessageBox.h"
#include "support/StartedBoard.h"
#include "support/StateFactory.h"
#include "support/WaitUntil.h"
#include "tests/sim/SimFrames.h"

namespace tq::test {

class CRecordingSink : public IFrameSink {
public:
    CRecordingSink(CAnalyzerState& state, bool keepFrames) : State(state), Keep(keepFrames) {}

    void OnFrame(uint8_t type, const uint8_t* body, int length) override {
        const bool valid = FrameIsValid(type, body, length);
        {
            std::lock_guard lock(Mutex);
            (valid ? Valid : Invalid) += 1;
            if (Keep) Kept.push_back({type, {body, body + length}});
        }
        Changed.notify_all();
        if (valid && type < MAX_TYPES) State.ReplyEvent[type].Pulse();
    }

    // True once `done` holds for the frames kept so far, within the time-out.
    bool WaitFor(const std::function<bool(const std::vector<CBoardFrame>&)>& done,
                 std::chrono::milliseconds timeout) {
        std::unique_lock lock(Mutex);
        return Changed.wait_for(lock, timeout, [&] { return done(Kept); });
    }
    bool WaitForCount(uint64_t frames, std::chrono::milliseconds timeout) {
        std::unique_lock lock(Mutex);
        return Changed.wait_for(lock, timeout, [&] { return Valid + Invalid >= frames; });
    }
    std::vector<CBoardFrame> Frames() const {
        std::lock_guard lock(Mutex);
        return Kept;
    }
    uint64_t ValidFrames() const {
        std::lock_guard lock(Mutex);
        return Valid;
    }
    uint64_t InvalidFrames() const {
        std::lock_guard lock(Mutex);
        return Invalid;
    }

private:
    CAnalyzerState& State;
    const bool Keep;
    mutable std::mutex Mutex;
    std::condition_variable Changed;
    std::vector<CBoardFrame> Kept;
    uint64_t Valid = 0;
    uint64_t Invalid = 0;
};

// Where the receiver thread hands the frames: the recorder, or the program's
// own dispatcher.
enum class ELinkSink { Recorder, Dispatcher };

class CLinkedBoard {
public:
    explicit CLinkedBoard(const sim::CBoardConfig& config, bool keepFrames = true,
                          std::chrono::milliseconds replyTimeout = std::chrono::milliseconds(1000),
                          ELinkSink sink = ELinkSink::Recorder)
        : Board(config),
          State(MakeState()),
          Sink(*State, keepFrames),
          Dispatcher(*State),
          Receiver(sink == ELinkSink::Dispatcher ? static_cast<IFrameSink&>(Dispatcher)
                                                 : static_cast<IFrameSink&>(Sink)),
          Link(*State, Receiver, replyTimeout) {
        std::string error;
        Opened = Board.Open(error);
        EXPECT_TRUE(Opened) << error;
        if (!Opened) return;
        Board.Start();
        Line = std::make_unique<CSerialLine>(LINE_RATE_FAST, Board.DevicePath(), Messages);
        State->Transport = &Link;
        Receiver.Start(Line.get());
    }
    ~CLinkedBoard() {
        Receiver.Stop();
        Board.Stop();
    }

    // Commands 1, 2, 8 and 3 in the order the link comes up; true when each was answered.
    bool BringUp(uint8_t mode = 1) {
        return RequestFirmware(*State) == 1 && RequestSerial(*State) == 1 &&
               RequestBands(*State) == 1 && SetAcqMode(*State, mode) == 1;
    }
    int SendPlan(uint32_t start, uint32_t points, uint16_t stride, uint16_t samples) {
        const std::vector<uint8_t> plan = PlanBytes(start, points, stride, samples);
        return State->SendCommand(4, plan.data(), static_cast<int>(plan.size()));
    }

    sim::CBoardRunner Board;
    CRecordingMessageBox Messages;
    std::unique_ptr<CAnalyzerState> State;
    CRecordingSink Sink;
    CDispatchSink Dispatcher;
    CReceiverThread Receiver;
    CCommandLink Link;
    std::unique_ptr<CSerialLine> Line;
    bool Opened = false;
};

// Polls `done` under the state lock until it holds or the time is up.
inline bool WaitForState(CAnalyzerState& state, const std::function<bool()>& done,
                         std::chrono::milliseconds timeout) {
    return WaitUntil(
        [&] {
            CStateLockGuard guard(state.SweepLock);
            return done();
        },
        timeout);
}

// Index of the first frame of `type` at or after `from`; frames.size() when none.
inline size_t FindFrame(const std::vector<CBoardFrame>& frames, uint8_t type, size_t from = 0) {
    for (size_t k = from; k < frames.size(); ++k) {
        if (frames[k].Type == type) return k;
    }
    return frames.size();
}

}  // namespace tq::test
