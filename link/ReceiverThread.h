// The receiver thread: owns the line while the program runs. Each pass reads
// what has arrived into the frame assembler and hands complete frames to the
// sink; a pass that found no input writes the queued command frames, and
// sleeps 5 ms when there was nothing to write either.
#pragma once

#include <atomic>
#include <condition_variable>
#include <cstdint>
#include <mutex>
#include <thread>

#include "link/FrameFormat.h"
#include "link/TransmitQueue.h"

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
    // for the old line are discarded.
    void SetPipe(IBytePipe* pipe);

    // Copies an encoded frame into the transmit FIFO and wakes the thread.
    int QueueFrame(const uint8_t* bytes, int n);

    bool IsReceiverThread() const { return std::this_thread::get_id() == Worker.get_id(); }
    bool LineOpen() const;
    bool Running() const { return Worker.joinable(); }
    uint64_t FramesAssembled() const { return Assembled.load(); }

private:
    void ReceiverThreadMain();
    void WritePending();
    void ParkIfAsked();
    void Idle();

    IFrameSink& Sink;
    std::atomic<IBytePipe*> Pipe{nullptr};
    CTransmitQueue TxQueue;
    CFrameAssembler Assembler;
    std::thread Worker;
    std::atomic<uint8_t> RxStop{0};
    std::atomic<uint64_t> Assembled{0};

    std::mutex ControlMutex;
    std::condition_variable Control;
    bool SuspendRequested = false;
    bool Parked = false;
    bool Wake = false;
};

}  // namespace tq
