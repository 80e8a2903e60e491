// The flood benchmarks' rig: the simulated board flooding a pseudo-terminal
// (no pacing) and the analyzer's link to it, the receiver thread feeding
// `TSink` and the command link as the state's transport. Open it, set up what
// else the run needs, then Connect.
#pragma once

#include <chrono>
#include <memory>
#include <string>
#include <thread>

#include "engine/AnalyzerState.h"
#include "link/CommandLink.h"
#include "link/ReceiverThread.h"
#include "link/SerialLine.h"
#include "sim/BoardRunner.h"
#include "support/RecordingMessageBox.h"

namespace tq::bench {

template <typename TSink>
class CFloodRig {
public:
    CFloodRig() : Board(Unpaced()) {}

    // The board's pseudo-terminal; false with the reason.
    bool Open(std::string& error) { return Board.Open(error); }

    // Starts the board, opens the line to it and starts the receiver.
    void Connect() {
        Board.Start();
        Line = std::make_unique<CSerialLine>(LINE_RATE_FAST, Board.DevicePath(), Messages);
        State->Transport = &Link;
        Receiver.Start(Line.get());
    }

    // Lets the board go quiet and waits until the sink has had every frame
    // it wrote, or the deadline passed; the board's counts at the end.
    sim::CBoardSnapshot Drain(std::chrono::steady_clock::time_point deadline) {
        Board.Quiesce(std::chrono::seconds(5));
        const sim::CBoardSnapshot last = Board.Snapshot();
        while (Sink.FramesDispatched() + Sink.FramesRejected() < last.FramesWritten &&
               std::chrono::steady_clock::now() < deadline) {
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
        return last;
    }

    sim::CBoardRunner Board;
    std::unique_ptr<CAnalyzerState> State = std::make_unique<CAnalyzerState>();
    TSink Sink{*State};
    CReceiverThread Receiver{Sink};
    CCommandLink Link{*State, Receiver};
    test::CRecordingMessageBox Messages;
    std::unique_ptr<CSerialLine> Line;

private:
    static sim::CBoardConfig Unpaced() {
        sim::CBoardConfig config;
        config.Paced = false;
        return config;
    }
};

}  // namespace tq::bench
