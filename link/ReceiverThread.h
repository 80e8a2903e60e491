// The receiver thread: owns the line while the program runs. Each pass reads
// what has arrived into the frame assembler and hands complete frames to the
// sink; a pass that found no input writes the queued command frames. With
// nothing to read or write it sleeps as PlanWake says: in poll() on the line
// and on a wake-up descriptor that a queued frame, Stop and Suspend signal,
// or, inside a sweep segment, for the time the line needs to carry the rest,
// which only that descriptor ends early.
#pragma once

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <mutex>
#include <optional>
#include <thread>

#include "link/FrameFormat.h"
#include "link/TransmitQueue.h"
#include "link/WakePlan.h"

namespace tq {

class IBytePipe;
class IFrameSink;

class CReceiverThread {
public:
    explicit CReceiverThread(IFrameSink& sink);
    ~CReceiverThread();  // stops and joins
    CReceiverThread(const CReceiverThread&) = delete;
    CReceiverThread& operator=(const CReceiverThread&) = delete;

    // Starts the thread, parked when `suspended`, until Resume.
    void Start(IBytePipe* pipe, bool suspended = false);
    // Sets RxStop and joins; safe to call more than once, parked or not.
    void Stop();
    // Returns once the thread is parked at the top of a pass.
    void Suspend();
    void Resume();
    // Replaces the line; only while suspended or before Start. Frames queued
    // for the old line, and the unsent rest of one, are discarded.
    void SetPipe(IBytePipe* pipe);

    // Called on the receiver thread when the line it was using has gone (an
    // unplugged adapter, a far end that closed); set before Start.
    void SetLineLost(std::function<void()> handler) { LineLost = std::move(handler); }
    // How late a timed sleep inside a segment ends (WakePlan.h); any thread,
    // taken from the next sleep on.
    void SetWakeSlack(std::chrono::microseconds slack) { WakeSlackUs.store(slack.count()); }

    // Copies an encoded frame into the transmit FIFO and wakes the thread.
    int QueueFrame(const uint8_t* bytes, int n);

    bool IsReceiverThread() const { return std::this_thread::get_id() == Worker.get_id(); }
    bool LineOpen() const;
    bool Running() const { return Worker.joinable(); }
    uint64_t FramesAssembled() const { return Assembled.load(); }
    // Times the thread came back from poll(), for tests and measurements.
    uint64_t Wakeups() const { return WakeCount.load(); }

private:
    void ReceiverThreadMain();
    void ReadAndDispatch(IBytePipe& pipe, int waiting, uint8_t* buffer);
    // Writes the rest of a frame the line could not take whole, then queued
    // frames, each whole and once; false when the line took no more.
    bool WritePending(IBytePipe& pipe);
    bool HasOutput() const;
    void ParkIfAsked();
    // Until input, room for output (when `wantWrite`), a signal, or the sink's deadline.
    void Sleep(IBytePipe* pipe, bool wantWrite,
               std::optional<std::chrono::steady_clock::time_point> deadline);
    void Signal();

    IFrameSink& Sink;
    std::function<void()> LineLost;
    std::atomic<IBytePipe*> Pipe{nullptr};
    IBytePipe* OpenSeen = nullptr;  // the line last found open; receiver thread only
    CTransmitQueue TxQueue;
    CTransmitQueue::Frame Outgoing;  // the frame being written; receiver thread only
    size_t OutgoingSent = 0;
    bool SleptTimed = false;  // receiver thread only
    std::atomic<int64_t> WakeSlackUs{WAKE_SLACK_FOR_SCREEN_US};
    bool LastWasSegment = false;  // the last frame was a sweep segment; receiver thread only
    int LastSegmentBytes = 0;     // its length on the line; receiver thread only
    int FrameBytesSeen = 0;       // bytes of the frame being assembled; receiver thread only
    // Receiver thread only: when the last sleep began, and what was read since.
    std::chrono::steady_clock::time_point SleepBegan{};
    int64_t BytesSinceSleep = 0;
    CFrameAssembler Assembler;
    std::thread Worker;
    std::atomic<uint8_t> RxStop{0};
    std::atomic<uint64_t> Assembled{0};
    std::atomic<uint64_t> WakeCount{0};
    int WakeFd = -1;  // eventfd: readable once signalled, until the thread drains it

    std::mutex ControlMutex;
    std::condition_variable Control;
    bool SuspendRequested = false;
    bool Parked = false;
};

}  // namespace tq
