// Where the dispatcher hands each frame while tarnquill-record records: the
// current log writer, switched to the next file at the first segment of a
// sweep, so a rotation never splits a sweep over two files. It also counts
// the completed sweeps and hands every record on to an optional listener
// (the live database rows).
#pragma once

#include <atomic>
#include <chrono>
#include <cstdint>
#include <functional>

#include "engine/FrameLogSink.h"
#include "persistence/LogSweeps.h"

namespace tq {

class CLogWriter;

class CRecordingSink : public IFrameLogSink {
public:
    using Listener = std::function<void(uint8_t type, const uint8_t* body, int length)>;
    using Clock = std::chrono::steady_clock;

    // Receiver thread, under the state lock.
    void SetPending(uint8_t type, const uint8_t* body, int length) override;

    // Under the state lock: the writer for every record from now on.
    void Use(CLogWriter* writer);
    // Under the state lock: the writer to switch to at the next sweep's start.
    void UseAtNextSweep(CLogWriter* next) { Next = next; }
    CLogWriter* Current() const { return Writer; }
    // Under the state lock: whether the writer given to UseAtNextSweep took over.
    bool SwitchPending() const { return Next != nullptr; }
    // Told of every record (on the receiver thread) and of every change of
    // writer (a new file begins; null: the recording ends).
    void SetListener(Listener onRecord, std::function<void(const CLogWriter*)> onSwitch) {
        Tell = std::move(onRecord);
        TellSwitch = std::move(onSwitch);
    }

    uint64_t CompletedSweeps() const { return Sweeps.load(); }
    Clock::time_point LastSegmentAt() const { return Clock::time_point(LastSegment.load()); }

private:
    CLogWriter* Writer = nullptr;
    CLogWriter* Next = nullptr;
    Listener Tell;
    std::function<void(const CLogWriter*)> TellSwitch;
    CLogSweepAssembler Assembler;
    std::atomic<uint64_t> Sweeps{0};
    std::atomic<Clock::duration> LastSegment{Clock::duration::zero()};
};

}  // namespace tq
