#include "link/ReceiverThread.h"

#include <algorithm>
#include <chrono>
#include <deque>
#include <memory>

#include "link/BytePipe.h"
#include "link/FrameSink.h"

namespace tq {

namespace {
constexpr int READ_BUFFER_BYTES = 10000;
constexpr auto IDLE_SLEEP = std::chrono::milliseconds(5);
}  // namespace

CReceiverThread::CReceiverThread(IFrameSink& sink) : Sink(sink) {}

CReceiverThread::~CReceiverThread() { Stop(); }

void CReceiverThread::Start(IBytePipe* pipe, bool suspended) {
    Pipe.store(pipe);
    RxStop.store(0);
    SuspendRequested = suspended;
    Worker = std::thread(&CReceiverThread::ReceiverThreadMain, this);
}

void CReceiverThread::Stop() {
    if (!Worker.joinable()) return;
    {
        std::lock_guard lock(ControlMutex);
        RxStop.store(1);
        SuspendRequested = false;
    }
    Control.notify_all();
    Worker.join();
}

void CReceiverThread::Suspend() {
    if (!Worker.joinable() || IsReceiverThread()) return;
    std::unique_lock lock(ControlMutex);
    SuspendRequested = true;
    Control.notify_all();
    Control.wait(lock, [&] { return Parked || RxStop.load() != 0; });
}

void CReceiverThread::Resume() {
    {
        std::lock_guard lock(ControlMutex);
        SuspendRequested = false;
    }
    Control.notify_all();
}

void CReceiverThread::SetPipe(IBytePipe* pipe) {
    TxQueue.Clear();
    Pipe.store(pipe);
}

int CReceiverThread::QueueFrame(const uint8_t* bytes, int n) {
    TxQueue.Push(bytes, n);
    {
        std::lock_guard lock(ControlMutex);
        Wake = true;
    }
    Control.notify_all();
    return 1;
}

bool CReceiverThread::LineOpen() const {
    IBytePipe* pipe = Pipe.load();
    return pipe != nullptr && pipe->IsOpen();
}

void CReceiverThread::ParkIfAsked() {
    std::unique_lock lock(ControlMutex);
    if (!SuspendRequested) return;
    Parked = true;
    Control.notify_all();
    Control.wait(lock, [&] { return !SuspendRequested; });
    Parked = false;
}

void CReceiverThread::Idle() {
    std::unique_lock lock(ControlMutex);
    Control.wait_for(lock, IDLE_SLEEP,
                     [&] { return Wake || SuspendRequested || RxStop.load() != 0; });
    Wake = false;
}

void CReceiverThread::WritePending() {
    IBytePipe* pipe = Pipe.load();
    std::deque<CTransmitQueue::Frame> frames;
    TxQueue.TakeAll(frames);
    for (const auto& frame : frames) {
        pipe->WriteBytes(frame.data(), static_cast<int>(frame.size()));
    }
}

void CReceiverThread::ReceiverThreadMain() {
    auto buffer = std::make_unique<uint8_t[]>(READ_BUFFER_BYTES);
    Assembler.Reset();
    while (RxStop.load() == 0) {
        ParkIfAsked();
        if (RxStop.load() != 0) break;
        IBytePipe* pipe = Pipe.load();
        const bool open = pipe != nullptr && pipe->IsOpen();
        const int waiting = open ? pipe->BytesWaiting() : 0;
        if (waiting > 0) {
            const int got = pipe->ReadBytes(buffer.get(), std::min(waiting, READ_BUFFER_BYTES));
            for (int k = 0; k < got; ++k) {
                Assembler.Push(buffer[k]);
                if (Assembler.IsComplete()) {
                    Assembled.fetch_add(1);
                    Sink.OnFrame(Assembler.FrameType, Assembler.BodyBytes, Assembler.Length);
                    Assembler.Reset();
                }
            }
        } else if (open && !TxQueue.Empty()) {
            WritePending();
        } else {
            Idle();
        }
    }
}

}  // namespace tq
